#include "shell/facilities.h"

#include <QApplication>
#include <QCursor>
#include <QDBusInterface>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QWebEngineView>
#include <cmath>
#include <functional>
#include <map>
#include <spdlog/spdlog.h>

#include "lib/app_config.h"
#include "shell/bridge.h"
#include "shell/host.h"
#include "shell/shell_core.h"
#include "shell/shell_window.h"

namespace hv::shell {
using nlohmann::json;

namespace {

struct Call {
    Shell& shell;
    ShellWindow& caller;
    const json& args;
    Reply& reply;

    std::string str(const char* key, const std::string& fallback = {}) const {
        auto it = args.find(key);
        return it != args.end() && it->is_string() ? it->get<std::string>() : fallback;
    }
    bool flag(const char* key, bool fallback = false) const {
        auto it = args.find(key);
        return it != args.end() && it->is_boolean() ? it->get<bool>() : fallback;
    }
    std::optional<double> number(const char* key) const {
        auto it = args.find(key);
        if (it == args.end() || !it->is_number()) return std::nullopt;
        double v = it->get<double>();
        if (!std::isfinite(v)) return std::nullopt;
        return v;
    }
    // The target window: `label` when given, else the caller.
    ShellWindow* target() const {
        std::string label = str("label", caller.label());
        return shell.findWindow(label);
    }
};

using Handler = std::function<void(Call&)>;

json monitorJson(const MonitorInfo& m) {
    return {{"name", m.name},
            {"position", {{"x", m.x}, {"y", m.y}}},
            {"size", {{"width", m.w}, {"height", m.h}}},
            {"workArea", {{"position", {{"x", m.work_x}, {"y", m.work_y}}}, {"size", {{"width", m.work_w}, {"height", m.work_h}}}}},
            {"scaleFactor", m.scale}};
}

Result<json> fromStatus(const Status& s) {
    if (!s) return s.error();
    return json();
}

template <class T>
Result<json> fromResult(const Result<T>& r, std::function<json(const T&)> conv) {
    if (!r) return r.error();
    return conv(r.value());
}

// Window operations on the target window, answered at once.
Handler onWindow(std::function<Result<json>(WindowHost&, ShellWindow&, Call&)> body) {
    return [body](Call& c) {
        ShellWindow* w = c.target();
        if (!w) return c.reply(Error{"window not found: " + c.str("label", c.caller.label())});
        auto host = makeWindowHost(w);
        c.reply(body(*host, *w, c));
    };
}

Handler windowStatus(Status (WindowHost::*op)()) {
    return onWindow([op](WindowHost& h, ShellWindow&, Call&) { return fromStatus((h.*op)()); });
}

Handler windowBool(Result<bool> (WindowHost::*op)()) {
    return onWindow([op](WindowHost& h, ShellWindow&, Call&) {
        return fromResult<bool>((h.*op)(), [](const bool& b) { return json(b); });
    });
}

Handler constant(json v) {
    return [v](Call& c) { c.reply(v); };
}

std::string directoryFor(const Shell& shell, const std::string& kind) {
    auto loc = [](QStandardPaths::StandardLocation l) { return QStandardPaths::writableLocation(l).toStdString(); };
    const AppPaths& p = shell.paths();
    if (kind == "document") return loc(QStandardPaths::DocumentsLocation);
    if (kind == "download") return loc(QStandardPaths::DownloadLocation);
    if (kind == "desktop") return loc(QStandardPaths::DesktopLocation);
    if (kind == "picture") return loc(QStandardPaths::PicturesLocation);
    if (kind == "home") return loc(QStandardPaths::HomeLocation);
    if (kind == "temp") return p.temp_dir;
    if (kind == "appData" || kind == "appConfig") return p.app_data_dir;
    if (kind == "appLocalData") return p.app_local_data_dir;
    if (kind == "appCache") return p.app_cache_dir;
    if (kind == "appLog") return p.app_log_dir;
    return {};
}

QString autostartFile() {
    return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation) + "/autostart/halvoran-work.desktop";
}

void notify(Shell& shell, const QString& title, const QString& body) {
    QDBusInterface bus(QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
                       QStringLiteral("org.freedesktop.Notifications"));
    if (bus.isValid()) {
        bus.call(QStringLiteral("Notify"), QStringLiteral("衡岫 Zuzu"), 0u, QString(), title, body, QStringList(),
                 QVariantMap(), -1);
        return;
    }
    spdlog::info("[notification] {}: {}", title.toStdString(), body.toStdString());
}

QStringList nameFilters(const json& args) {
    QStringList out;
    auto it = args.find("filters");
    if (it == args.end() || !it->is_array()) return out;
    for (const auto& f : *it) {
        if (!f.is_object()) continue;
        QStringList exts;
        for (const auto& e : f.value("extensions", json::array()))
            if (e.is_string()) exts << "*." + QString::fromStdString(e.get<std::string>());
        out << QString::fromStdString(f.value("name", std::string("")) + " (") + exts.join(' ') + ")";
    }
    return out;
}

const std::map<std::string, Handler>& handlers() {
    static const std::map<std::string, Handler> table = [] {
        std::map<std::string, Handler> t;
        // ---- window ----
        t["window.show"] = windowStatus(&WindowHost::show);
        t["window.hide"] = windowStatus(&WindowHost::hide);
        t["window.close"] = windowStatus(&WindowHost::close);
        t["window.destroy"] = onWindow([](WindowHost&, ShellWindow& w, Call&) -> Result<json> {
            w.forceClose();
            return json();
        });
        t["window.set_focus"] = windowStatus(&WindowHost::set_focus);
        t["window.minimize"] = windowStatus(&WindowHost::minimize);
        t["window.maximize"] = windowStatus(&WindowHost::maximize);
        t["window.unmaximize"] = windowStatus(&WindowHost::unmaximize);
        t["window.start_dragging"] = windowStatus(&WindowHost::start_dragging);
        auto toggle = onWindow([](WindowHost& h, ShellWindow& w, Call&) {
            return fromStatus(w.isMaximized() ? h.unmaximize() : h.maximize());
        });
        t["window.toggle_maximize"] = toggle;
        t["window.internal_toggle_maximize"] = toggle;
        t["window.set_position"] = onWindow([](WindowHost& h, ShellWindow&, Call& c) -> Result<json> {
            auto x = c.number("x"), y = c.number("y");
            if (!x || !y) return Error{"window.set_position needs numbers x and y"};
            if (c.flag("logical")) return fromStatus(h.set_position_logical(*x, *y));
            return fromStatus(h.set_position_physical(static_cast<int32_t>(std::lround(*x)), static_cast<int32_t>(std::lround(*y))));
        });
        t["window.set_size"] = onWindow([](WindowHost& h, ShellWindow&, Call& c) -> Result<json> {
            auto w = c.number("width"), hh = c.number("height");
            if (!w || !hh || *w < 0 || *hh < 0) return Error{"window.set_size needs non-negative numbers width and height"};
            if (c.flag("logical")) return fromStatus(h.set_size_logical(*w, *hh));
            return fromStatus(h.set_size_physical(static_cast<uint32_t>(std::lround(*w)), static_cast<uint32_t>(std::lround(*hh))));
        });
        auto setFlag = [](Status (WindowHost::*op)(bool)) {
            return onWindow([op](WindowHost& h, ShellWindow&, Call& c) { return fromStatus((h.*op)(c.flag("value"))); });
        };
        t["window.set_always_on_top"] = setFlag(&WindowHost::set_always_on_top);
        t["window.set_fullscreen"] = setFlag(&WindowHost::set_fullscreen);
        t["window.set_resizable"] = setFlag(&WindowHost::set_resizable);
        t["window.set_title"] = onWindow([](WindowHost& h, ShellWindow&, Call& c) { return fromStatus(h.set_title(c.str("value"))); });
        auto point = [](Result<PhysPoint> (WindowHost::*op)()) {
            return onWindow([op](WindowHost& h, ShellWindow&, Call&) {
                return fromResult<PhysPoint>((h.*op)(), [](const PhysPoint& p) { return json{{"x", p.x}, {"y", p.y}}; });
            });
        };
        auto size = [](Result<PhysSize> (WindowHost::*op)()) {
            return onWindow([op](WindowHost& h, ShellWindow&, Call&) {
                return fromResult<PhysSize>((h.*op)(), [](const PhysSize& s) { return json{{"width", s.w}, {"height", s.h}}; });
            });
        };
        t["window.outer_position"] = point(&WindowHost::outer_position);
        t["window.inner_position"] = point(&WindowHost::inner_position);
        t["window.outer_size"] = size(&WindowHost::outer_size);
        t["window.inner_size"] = size(&WindowHost::inner_size);
        t["window.scale_factor"] = onWindow([](WindowHost& h, ShellWindow&, Call&) {
            return fromResult<double>(h.scale_factor(), [](const double& d) { return json(d); });
        });
        t["window.is_maximized"] = windowBool(&WindowHost::is_maximized);
        t["window.is_minimized"] = windowBool(&WindowHost::is_minimized);
        t["window.is_visible"] = windowBool(&WindowHost::is_visible);
        t["window.is_focused"] = windowBool(&WindowHost::is_focused);
        t["window.is_fullscreen"] = onWindow([](WindowHost&, ShellWindow& w, Call&) -> Result<json> { return json(w.isFullScreen()); });
        t["window.is_decorated"] = onWindow([](WindowHost&, ShellWindow& w, Call&) -> Result<json> {
            return json(!w.windowFlags().testFlag(Qt::FramelessWindowHint));
        });
        t["window.is_always_on_top"] = onWindow([](WindowHost&, ShellWindow& w, Call&) -> Result<json> {
            return json(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        });
        t["window.is_resizable"] = onWindow([](WindowHost&, ShellWindow& w, Call&) -> Result<json> {
            return json(w.minimumSize() != w.maximumSize());
        });
        t["window.is_enabled"] = constant(true);
        t["window.is_closable"] = constant(true);
        t["window.is_maximizable"] = constant(true);
        t["window.is_minimizable"] = constant(true);
        t["window.theme"] = constant("light");
        t["window.title"] = onWindow([](WindowHost&, ShellWindow& w, Call&) -> Result<json> { return json(w.windowTitle().toStdString()); });
        t["window.get_all_windows"] = [](Call& c) { c.reply(json(c.shell.labels())); };
        t["window.primary_monitor"] = [](Call& c) {
            auto m = c.shell.host().primary_monitor();
            c.reply(m.ok() && m.value() ? monitorJson(*m.value()) : json());
        };
        t["window.current_monitor"] = onWindow([](WindowHost& h, ShellWindow&, Call&) {
            return fromResult<std::optional<MonitorInfo>>(h.current_monitor(), [](const std::optional<MonitorInfo>& m) {
                return m ? monitorJson(*m) : json();
            });
        });
        t["window.available_monitors"] = [](Call& c) {
            json out = json::array();
            for (const auto& m : c.shell.host().monitors()) out.push_back(monitorJson(m));
            c.reply(out);
        };
        t["window.cursor_position"] = [](Call& c) {
            QPoint p = QCursor::pos();
            QScreen* s = QGuiApplication::screenAt(p);
            double d = s ? s->devicePixelRatio() : 1.0;
            c.reply(json{{"x", std::lround(p.x() * d)}, {"y", std::lround(p.y() * d)}});
        };
        // ---- webview ----
        t["webview.create_webview_window"] = [](Call& c) {
            WindowOptions o;
            o.label = c.str("label");
            o.url = c.str("url", "index.html");
            o.title = c.str("title");
            o.width = c.number("width").value_or(800);
            o.height = c.number("height").value_or(600);
            o.x = c.number("x");
            o.y = c.number("y");
            o.min_width = c.number("minWidth");
            o.min_height = c.number("minHeight");
            o.decorations = c.flag("decorations", true);
            o.always_on_top = c.flag("alwaysOnTop");
            o.skip_taskbar = c.flag("skipTaskbar");
            o.resizable = c.flag("resizable", true);
            o.shadow = c.flag("shadow", true);
            o.visible = c.flag("visible", true);
            o.focus = c.flag("focus", true);
            o.transparent = c.flag("transparent");
            o.center = c.flag("center");
            o.maximized = c.flag("maximized");
            o.fullscreen = c.flag("fullscreen");
            auto w = c.shell.createWindow(o);
            c.reply(w ? Result<json>(json()) : Result<json>(w.error()));
        };
        t["webview.get_all_webviews"] = [](Call& c) { c.reply(json(c.shell.labels())); };
        t["webview.webview_size"] = t["window.inner_size"];
        t["webview.webview_position"] = t["window.inner_position"];
        t["webview.internal_toggle_devtools"] = constant(nullptr);
        // ---- event ----
        t["event.listen"] = [](Call& c) {
            c.caller.bridge()->setListening(c.str("event"), true);
            c.reply(json());
        };
        t["event.unlisten"] = [](Call& c) {
            c.caller.bridge()->setListening(c.str("event"), false);
            c.reply(json());
        };
        t["event.emit"] = [](Call& c) {
            c.shell.emitEvent({}, c.str("event"), c.args.value("payload", json()));
            c.reply(json());
        };
        t["event.emit_to"] = [](Call& c) {
            std::string target = c.str("target");
            if (target.empty()) return c.reply(Error{"event.emit_to needs a target label"});
            c.shell.emitEvent(target, c.str("event"), c.args.value("payload", json()));
            c.reply(json());
        };
        // ---- app ----
        t["app.version"] = [](Call& c) { c.reply(json(c.shell.context().package.version)); };
        t["app.name"] = [](Call& c) { c.reply(json(c.shell.context().package.product_name)); };
        t["app.identifier"] = [](Call& c) { c.reply(json(c.shell.context().config.identifier)); };
        t["app.shell_version"] = constant(std::string("Qt ") + qVersion());
        t["app.bundle_type"] = constant(nullptr);
        t["app.supports_multiple_windows"] = constant(true);
        // ---- log ----
        t["log.log"] = [](Call& c) {
            std::string level = c.str("level", "info"), msg = c.str("message");
            auto lv = spdlog::level::from_str(level == "warn" ? "warning" : level);
            if (lv == spdlog::level::off) lv = spdlog::level::info;
            spdlog::log(lv, "[{}] {}", c.caller.label(), msg);
            c.reply(json());
        };
        // ---- opener / shell ----
        t["opener.open_url"] = [](Call& c) {
            std::string url = c.str("url");
            if (!url_in_scope(c.shell.context().opener_url_scope, url)) return c.reply(Error{"URL not allowed: " + url});
            if (!openExternal(QUrl(QString::fromStdString(url), QUrl::StrictMode)))
                return c.reply(Error{"cannot open " + url});
            c.reply(json());
        };
        auto openPath = [](Call& c) {
            QString path = QString::fromStdString(c.str("path"));
            if (path.isEmpty() || !QFileInfo::exists(path)) return c.reply(Error{"路径不存在: " + path.toStdString()});
            if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return c.reply(Error{"cannot open " + path.toStdString()});
            c.reply(json());
        };
        t["opener.open_path"] = openPath;
        t["shell.open"] = [](Call& c) {
            std::string target = c.str("path", c.str("url"));
            if (url_in_scope(c.shell.context().opener_url_scope, target)) {
                if (!openExternal(QUrl(QString::fromStdString(target), QUrl::StrictMode)))
                    return c.reply(Error{"cannot open " + target});
                return c.reply(json());
            }
            c.reply(Error{"URL not allowed: " + target});
        };
        t["opener.reveal_item_in_dir"] = [](Call& c) {
            QFileInfo fi(QString::fromStdString(c.str("path")));
            if (!fi.exists()) return c.reply(Error{"路径不存在: " + c.str("path")});
            QString dir = fi.isDir() ? fi.absoluteFilePath() : fi.absolutePath();
            if (!QDesktopServices::openUrl(QUrl::fromLocalFile(dir))) return c.reply(Error{"cannot open " + dir.toStdString()});
            c.reply(json());
        };
        // ---- dialog ----
        t["dialog.message"] = [](Call& c) {
            auto* box = new QMessageBox(&c.caller);
            std::string kind = c.str("kind", "info");
            box->setIcon(kind == "error" ? QMessageBox::Critical : kind == "warning" ? QMessageBox::Warning : QMessageBox::Information);
            box->setWindowTitle(QString::fromStdString(c.str("title", c.shell.context().package.product_name)));
            box->setText(QString::fromStdString(c.str("message")));
            bool okCancel = c.str("buttons") == "okcancel";
            box->setStandardButtons(okCancel ? (QMessageBox::Ok | QMessageBox::Cancel) : QMessageBox::Ok);
            box->setAttribute(Qt::WA_DeleteOnClose);
            Reply reply = c.reply;
            QObject::connect(box, &QMessageBox::finished, box, [reply, box](int) {
                reply(json(box->clickedButton() == box->button(QMessageBox::Ok)));
            });
            box->open();
        };
        auto fileDialog = [](bool save) {
            return [save](Call& c) {
                auto* dlg = new QFileDialog(&c.caller, QString::fromStdString(c.str("title")));
                dlg->setAttribute(Qt::WA_DeleteOnClose);
                std::string def = c.str("defaultPath");
                if (!def.empty()) {
                    QFileInfo fi(QString::fromStdString(def));
                    if (fi.isDir()) dlg->setDirectory(fi.absoluteFilePath());
                    else {
                        dlg->setDirectory(fi.absolutePath());
                        dlg->selectFile(fi.fileName());
                    }
                }
                QStringList filters = nameFilters(c.args);
                if (!filters.isEmpty()) dlg->setNameFilters(filters);
                bool multiple = c.flag("multiple");
                if (save) {
                    dlg->setAcceptMode(QFileDialog::AcceptSave);
                } else if (c.flag("directory")) {
                    dlg->setFileMode(QFileDialog::Directory);
                } else {
                    dlg->setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
                }
                Reply reply = c.reply;
                QObject::connect(dlg, &QFileDialog::finished, dlg, [reply, dlg, multiple, save](int result) {
                    if (result != QDialog::Accepted || dlg->selectedFiles().isEmpty()) return reply(json());
                    QStringList files = dlg->selectedFiles();
                    if (multiple && !save) {
                        json arr = json::array();
                        for (const QString& f : files) arr.push_back(f.toStdString());
                        return reply(arr);
                    }
                    reply(json(files.first().toStdString()));
                });
                dlg->open();
            };
        };
        t["dialog.open"] = fileDialog(false);
        t["dialog.save"] = fileDialog(true);
        // ---- notification ----
        auto notifyOp = [](Call& c) {
            notify(c.shell, QString::fromStdString(c.str("title")), QString::fromStdString(c.str("body")));
            c.reply(json());
        };
        t["notification.notify"] = notifyOp;
        t["notification.show"] = notifyOp;
        t["notification.is_permission_granted"] = constant(true);
        t["notification.request_permission"] = constant("granted");
        t["notification.permission_state"] = constant("granted");
        t["notification.check_permissions"] = constant(json{{"display", "granted"}});
        // ---- autostart: an XDG autostart entry that runs the program without arguments ----
        t["autostart.enable"] = [](Call& c) {
            QString file = autostartFile();
            QDir().mkpath(QFileInfo(file).absolutePath());
            QFile f(file);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return c.reply(Error{f.errorString().toStdString()});
            QString exe = QCoreApplication::applicationFilePath();
            QString entry = "[Desktop Entry]\nType=Application\nName=衡岫 Zuzu\nExec=\"" + exe + "\"\nX-GNOME-Autostart-enabled=true\n";
            f.write(entry.toUtf8());
            c.reply(json());
        };
        t["autostart.disable"] = [](Call& c) {
            QFile::remove(autostartFile());
            c.reply(json());
        };
        t["autostart.is_enabled"] = [](Call& c) { c.reply(json(QFileInfo::exists(autostartFile()))); };
        // ---- path ----
        t["path.resolve_directory"] = [](Call& c) {
            std::string dir = directoryFor(c.shell, c.str("directory"));
            if (dir.empty()) return c.reply(Error{"unknown directory: " + c.str("directory")});
            c.reply(json(dir));
        };
        auto paths = [](const Call& c) {
            QStringList parts;
            for (const auto& p : c.args.value("paths", json::array()))
                if (p.is_string()) parts << QString::fromStdString(p.get<std::string>());
            return parts;
        };
        t["path.join"] = [paths](Call& c) {
            QString out;
            for (const QString& p : paths(c)) out = out.isEmpty() || QDir::isAbsolutePath(p) ? p : out + '/' + p;
            c.reply(json(QDir::cleanPath(out).toStdString()));
        };
        t["path.resolve"] = [paths](Call& c) {
            QString out = QDir::currentPath();
            for (const QString& p : paths(c)) out = QDir::isAbsolutePath(p) ? p : out + '/' + p;
            c.reply(json(QDir::cleanPath(out).toStdString()));
        };
        t["path.normalize"] = [](Call& c) { c.reply(json(QDir::cleanPath(QString::fromStdString(c.str("path"))).toStdString())); };
        t["path.basename"] = [](Call& c) { c.reply(json(QFileInfo(QString::fromStdString(c.str("path"))).fileName().toStdString())); };
        t["path.dirname"] = [](Call& c) { c.reply(json(QFileInfo(QString::fromStdString(c.str("path"))).path().toStdString())); };
        t["path.extname"] = [](Call& c) { c.reply(json(QFileInfo(QString::fromStdString(c.str("path"))).suffix().toStdString())); };
        t["path.is_absolute"] = [](Call& c) { c.reply(json(QDir::isAbsolutePath(QString::fromStdString(c.str("path"))))); };
        return t;
    }();
    return table;
}

}  // namespace

bool openExternal(const QUrl& url) {
    if (!url.isValid()) return false;
    spdlog::info("[opener] {}", url.toDisplayString().toStdString());
    return QDesktopServices::openUrl(url);
}

void runFacility(Shell& shell, ShellWindow& caller, const std::string& op, const json& args, Reply reply) {
    const auto& t = handlers();
    auto it = t.find(op);
    if (it == t.end()) return reply(Error{op + " is not supported"});
    static const json empty = json::object();
    Call c{shell, caller, args.is_object() ? args : empty, reply};
    it->second(c);
}

}  // namespace hv::shell
