/*
 * Holds the native operations a page calls by dotted name and runs one when Shell::handleCall,
 * having checked the caller's grant, passes it on. runFacility bundles the shell and the calling
 * window into a FacilityCall and dispatches through one table, built on first use and then only
 * read. Handlers return a Result<json> at once, except the dialog ones, which keep the Reply and
 * answer when the user is done. Window operations share onWindow, which finds the target window
 * and wraps it in a WindowHost for that one call.
 */
#include "shell/facilities.h"
#include "shell/browser_rules.h"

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
#include <QSysInfo>
#include <QWebEngineView>
#include <cmath>
#include <functional>
#include <spdlog/spdlog.h>

#include "lib/app_config.h"
#include "lib/facility_args.h"
#include "lib/file_choices.h"
#include "shell/bridge.h"
#include "shell/host.h"
#include "shell/launchable.h"
#include "shell/shell_core.h"
#include "shell/shell_window.h"

namespace hv::shell {
using nlohmann::json;

namespace {

using facility::FileDialogArgs;
using facility::WindowArgs;

json monitorJson(const MonitorInfo& m) {
    return {{"name", m.name},
            {"position", {{"x", m.x}, {"y", m.y}}},
            {"size", {{"width", m.w}, {"height", m.h}}},
            {"workArea", {{"position", {{"x", m.work_x}, {"y", m.work_y}}}, {"size", {{"width", m.work_w}, {"height", m.work_h}}}}},
            {"scaleFactor", m.scale}};
}

// Success without a value becomes JSON null, so the page still receives an answer with `ok` true
// and a `value`.
Result<json> fromStatus(const Status& s) {
    if (!s) return s.error();
    return json();
}

// Callers spell out T, as in fromResult<bool>, because it cannot be deduced from a lambda handed
// over as a std::function. An error passes through and `conv` is not run.
template <class T>
Result<json> fromResult(const Result<T>& r, std::function<json(const T&)> conv) {
    if (!r) return r.error();
    return conv(r.value());
}

// An operation on the window its args name (`label`, else the caller).
template <class Args, class Body>
auto onWindow(Body body) {
    // `body` is captured by copy, since the handler stays in the table long after the function
    // that registered it has returned.
    return [body](const Args& a, FacilityCall& c) -> Result<json> {
        // The grant check in handleCall looks at the caller's label, not at the one named here.
        std::string label = a.label.value_or(c.caller.label());
        // Looked up anew on each call and not kept, so a label whose window is gone gives an error
        // instead of a stale pointer.
        ShellWindow* w = c.shell.findWindow(label);
        if (!w) return Error{"window not found: " + label};
        auto host = makeWindowHost(w);
        return body(a, *host, *w, c);
    };
}

// Taking the operation as a member pointer lets one wrapper serve all the WindowHost calls that
// have no arguments and return a Status.
auto windowStatus(Status (WindowHost::*op)()) {
    return onWindow<WindowArgs>([op](const WindowArgs&, WindowHost& h, ShellWindow&, FacilityCall&) { return fromStatus((h.*op)()); });
}

auto windowBool(Result<bool> (WindowHost::*op)()) {
    return onWindow<WindowArgs>([op](const WindowArgs&, WindowHost& h, ShellWindow&, FacilityCall&) {
        return fromResult<bool>((h.*op)(), [](const bool& b) { return json(b); });
    });
}

// A window fact read from the Qt window itself.
template <class F>
auto windowFact(F fact) {
    // The explicit return type makes a plain json and a Result<json> from `fact` both fit. `fact`
    // may also act on the window, as window.destroy does.
    return onWindow<WindowArgs>([fact](const WindowArgs&, WindowHost&, ShellWindow& w, FacilityCall&) -> Result<json> { return fact(w); });
}

// The value is fixed when the table is built, and no window is looked up for it.
auto constant(json v) {
    return [v](const NoArgs&, FacilityCall&) -> Result<json> { return v; };
}

// Maps the page's name for a folder to a path: the user's folders come from Qt, the program's own
// from AppPaths. "appData" and "appConfig" are the same folder.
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
    // Empty means the kind is unknown; path.resolve_directory turns that into an error.
    return {};
}

// The three autostart operations all take the path from here, so they act on the same file.
QString autostartFile() {
    return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation) + "/autostart/halvoran-work.desktop";
}

void notify(Shell& shell, const QString& title, const QString& body) {
    QDBusInterface bus(QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
                       QStringLiteral("org.freedesktop.Notifications"));
    if (bus.isValid()) {
        // The arguments follow the desktop notification interface in order and type: program name,
        // id of a notice to replace (0 for a new one), icon, title, body, actions, hints, timeout
        // (-1 leaves it to the service). D-Bus derives the signature from the C++ types, so 0u
        // must stay unsigned.
        bus.call(QStringLiteral("Notify"), QStringLiteral("衡岫 Zuzu"), 0u, QString(), title, body, QStringList(),
                 QVariantMap(), -1);
        return;
    }
    // Without a notification service the text goes to the log, and the page gets the same null
    // answer.
    spdlog::info("[notification] {}: {}", title.toStdString(), body.toStdString());
}

// A window point or size read through the window host, as the pages' {x, y} / {width, height}.
auto windowPoint(Result<PhysPoint> (WindowHost::*op)()) {
    return onWindow<WindowArgs>([op](const WindowArgs&, WindowHost& h, ShellWindow&, FacilityCall&) {
        return fromResult<PhysPoint>((h.*op)(), [](const PhysPoint& p) { return json{{"x", p.x}, {"y", p.y}}; });
    });
}

auto windowSize(Result<PhysSize> (WindowHost::*op)()) {
    return onWindow<WindowArgs>([op](const WindowArgs&, WindowHost& h, ShellWindow&, FacilityCall&) {
        return fromResult<PhysSize>((h.*op)(), [](const PhysSize& s) { return json{{"width", s.w}, {"height", s.h}}; });
    });
}

// Shared by window.get_all_windows and webview.get_all_webviews, which therefore give the same
// list.
const auto allLabels = [](const NoArgs&, FacilityCall& c) -> Result<json> { return json(c.shell.labels()); };

// window.*: the caller's window or the one its `label` names.
void addWindowOps(FacilityTable& t) {
    using namespace facility;
    t.add("window.show", windowStatus(&WindowHost::show));
    t.add("window.hide", windowStatus(&WindowHost::hide));
    t.add("window.close", windowStatus(&WindowHost::close));
    // Goes to the ShellWindow directly instead of through WindowHost as window.close does;
    // windowFact is used here for its access to that window, and the answer is null.
    t.add("window.destroy", windowFact([](ShellWindow& w) -> Result<json> {
        w.forceClose();
        return json();
    }));
    t.add("window.set_focus", windowStatus(&WindowHost::set_focus));
    t.add("window.minimize", windowStatus(&WindowHost::minimize));
    t.add("window.maximize", windowStatus(&WindowHost::maximize));
    t.add("window.unmaximize", windowStatus(&WindowHost::unmaximize));
    t.add("window.start_dragging", windowStatus(&WindowHost::start_dragging));
    // The state is read when the call runs, not when the table is built. Both names below share
    // this one handler.
    auto toggle = onWindow<WindowArgs>([](const WindowArgs&, WindowHost& h, ShellWindow& w, FacilityCall&) {
        return fromStatus(w.isMaximized() ? h.unmaximize() : h.maximize());
    });
    t.add("window.toggle_maximize", toggle);
    t.add("window.internal_toggle_maximize", toggle);
    t.add("window.set_position", onWindow<PositionArgs>([](const PositionArgs& a, WindowHost& h, ShellWindow&, FacilityCall&) {
        if (a.logical) return fromStatus(h.set_position_logical(a.x, a.y));
        // Physical positions are whole pixels: lround goes to the nearest and takes halves away
        // from zero, so 10.5 becomes 11 and -10.5 becomes -11. Negative values are valid, as a
        // screen may lie left of or above the origin.
        return fromStatus(h.set_position_physical(static_cast<int32_t>(std::lround(a.x)), static_cast<int32_t>(std::lround(a.y))));
    }));
    t.add("window.set_size", onWindow<SizeArgs>([](const SizeArgs& a, WindowHost& h, ShellWindow&, FacilityCall&) -> Result<json> {
        // Must come before the unsigned casts below, where a width of -1 would turn into
        // 4294967295.
        if (a.width < 0 || a.height < 0) return Error{"window.set_size needs non-negative numbers width and height"};
        if (a.logical) return fromStatus(h.set_size_logical(a.width, a.height));
        return fromStatus(h.set_size_physical(static_cast<uint32_t>(std::lround(a.width)), static_cast<uint32_t>(std::lround(a.height))));
    }));
    // The boolean counterpart of windowStatus: `value` from the page's arguments goes straight to
    // the WindowHost setter.
    auto setFlag = [](Status (WindowHost::*op)(bool)) {
        return onWindow<WindowFlagArgs>(
            [op](const WindowFlagArgs& a, WindowHost& h, ShellWindow&, FacilityCall&) { return fromStatus((h.*op)(a.value)); });
    };
    t.add("window.set_always_on_top", setFlag(&WindowHost::set_always_on_top));
    t.add("window.set_fullscreen", setFlag(&WindowHost::set_fullscreen));
    t.add("window.set_resizable", setFlag(&WindowHost::set_resizable));
    t.add("window.set_title", onWindow<WindowTitleArgs>([](const WindowTitleArgs& a, WindowHost& h, ShellWindow&, FacilityCall&) {
        return fromStatus(h.set_title(a.value));
    }));
    t.add("window.outer_position", windowPoint(&WindowHost::outer_position));
    t.add("window.inner_position", windowPoint(&WindowHost::inner_position));
    t.add("window.outer_size", windowSize(&WindowHost::outer_size));
    t.add("window.inner_size", windowSize(&WindowHost::inner_size));
    // Written out because the helpers above cover only Status, bool, point and size results, and
    // this one is a double.
    t.add("window.scale_factor", onWindow<WindowArgs>([](const WindowArgs&, WindowHost& h, ShellWindow&, FacilityCall&) {
        return fromResult<double>(h.scale_factor(), [](const double& d) { return json(d); });
    }));
    t.add("window.is_maximized", windowBool(&WindowHost::is_maximized));
    t.add("window.is_minimized", windowBool(&WindowHost::is_minimized));
    t.add("window.is_visible", windowBool(&WindowHost::is_visible));
    t.add("window.is_focused", windowBool(&WindowHost::is_focused));
    t.add("window.is_fullscreen", windowFact([](ShellWindow& w) -> Result<json> { return json(w.isFullScreen()); }));
    t.add("window.is_decorated", windowFact([](ShellWindow& w) -> Result<json> {
        // The flag says the window has no frame, so the answer is its negation.
        return json(!w.windowFlags().testFlag(Qt::FramelessWindowHint));
    }));
    t.add("window.is_always_on_top", windowFact([](ShellWindow& w) -> Result<json> {
        return json(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }));
    // A window of fixed size has equal minimum and maximum sizes; any difference between them
    // leaves room to resize.
    t.add("window.is_resizable", windowFact([](ShellWindow& w) -> Result<json> { return json(w.minimumSize() != w.maximumSize()); }));
    t.add("window.is_enabled", constant(true));
    t.add("window.is_closable", constant(true));
    t.add("window.is_maximizable", constant(true));
    t.add("window.is_minimizable", constant(true));
    t.add("window.theme", constant("light"));
    t.add("window.title", windowFact([](ShellWindow& w) -> Result<json> { return json(w.windowTitle().toStdString()); }));
    t.add("window.get_all_windows", allLabels);
    // The window itself is not used, but an unknown `label` still gives an error through onWindow.
    t.add("window.primary_monitor", onWindow<WindowArgs>([](const WindowArgs&, WindowHost&, ShellWindow&, FacilityCall& c) -> Result<json> {
        auto m = c.shell.host().primary_monitor();
        // A failed query and a missing primary screen both answer null. window.current_monitor
        // differs: it passes the error on and keeps null for "on no screen".
        return m.ok() && m.value() ? monitorJson(*m.value()) : json();
    }));
    t.add("window.current_monitor", onWindow<WindowArgs>([](const WindowArgs&, WindowHost& h, ShellWindow&, FacilityCall&) {
        return fromResult<std::optional<MonitorInfo>>(h.current_monitor(), [](const std::optional<MonitorInfo>& m) {
            return m ? monitorJson(*m) : json();
        });
    }));
    t.add("window.available_monitors", [](const NoArgs&, FacilityCall& c) -> Result<json> {
        json out = json::array();
        for (const auto& m : c.shell.host().monitors()) out.push_back(monitorJson(m));
        return out;
    });
    t.add("window.cursor_position", [](const NoArgs&, FacilityCall&) -> Result<json> {
        QPoint p = QCursor::pos();
        // Qt gives the cursor in device-independent pixels, while the page gets device pixels, so
        // the ratio of the screen under the cursor is applied: (100, 50) at 1.5 becomes (150, 75).
        // Where no screen contains the point, 1.0 leaves it unchanged.
        QScreen* s = QGuiApplication::screenAt(p);
        double d = s ? s->devicePixelRatio() : 1.0;
        return json{{"x", std::lround(p.x() * d)}, {"y", std::lround(p.y() * d)}};
    });
    t.unavailable("window.activity_name");
    t.unavailable("window.monitor_from_point");
    t.unavailable("window.scene_identifier");
}

// webview.*: new windows of ours (the label checked against the grants) and the web view's box.
void addWebviewOps(FacilityTable& t) {
    using namespace facility;
    t.add("webview.create_webview_window", [](const WebviewWindowArgs& a, FacilityCall& c) -> Result<json> {
        // Checked before createWindow, so a refused label leaves no window behind.
        if (Status st = check_page_window_label(c.shell.context().grants, a.options.label); !st) return st.error();
        auto w = c.shell.createWindow(a.options);
        if (!w) return w.error();
        // The page gets null and no handle; it addresses the new window by the label it chose.
        return json();
    });
    t.add("webview.get_all_webviews", allLabels);
    // The inner box of the window stands for the web view's own, so these two reuse the window
    // getters.
    t.add("webview.webview_size", windowSize(&WindowHost::inner_size));
    t.add("webview.webview_position", windowPoint(&WindowHost::inner_position));
    t.add("webview.internal_toggle_devtools", constant(nullptr));
    t.unavailable("webview.create_webview");
}

// event.*: which events the caller's page listens to, and events sent to pages.
void addEventOps(FacilityTable& t) {
    using namespace facility;
    // Always concerns the caller's own bridge: these arguments offer no way to subscribe another
    // window.
    t.add("event.listen", [](const EventArgs& a, FacilityCall& c) -> Result<json> {
        c.caller.bridge()->setListening(a.event, true);
        return json();
    });
    // The bridge keeps a set of names, not a count, so one unlisten ends delivery even after two
    // listens for the same event.
    t.add("event.unlisten", [](const EventArgs& a, FacilityCall& c) -> Result<json> {
        c.caller.bridge()->setListening(a.event, false);
        return json();
    });
    t.add("event.emit", [](const EmitArgs& a, FacilityCall& c) -> Result<json> {
        c.shell.emitEvent({}, a.event, a.payload);
        return json();
    });
    t.add("event.emit_to", [](const EmitToArgs& a, FacilityCall& c) -> Result<json> {
        // An empty target is what event.emit passes for an event without a single addressee, so it
        // is refused here instead of letting a directed event become that call.
        if (a.target.empty()) return Error{"event.emit_to needs a target label"};
        c.shell.emitEvent(a.target, a.event, a.payload);
        return json();
    });
}

// app.*: what the program is.
void addAppOps(FacilityTable& t) {
    using namespace facility;
    t.add("app.version", [](const NoArgs&, FacilityCall& c) -> Result<json> { return json(c.shell.context().package.version); });
    t.add("app.name", [](const NoArgs&, FacilityCall& c) -> Result<json> { return json(c.shell.context().package.product_name); });
    t.add("app.identifier", [](const NoArgs&, FacilityCall& c) -> Result<json> { return json(c.shell.context().config.identifier); });
    // qVersion() reports the Qt library loaded at run time, which can be newer than the one
    // compiled against.
    t.add("app.shell_version", constant(std::string("Qt ") + qVersion()));
    t.add("app.bundle_type", constant(nullptr));
    t.add("app.supports_multiple_windows", constant(true));
    // The system the program runs on ("linux", "winnt", "darwin") and the processor
    // architecture it was built for ("x86_64", "arm64"), for the texts that name them.
    t.add("app.platform", constant(json{{"os", QSysInfo::kernelType().toStdString()},
                                        {"arch", QSysInfo::buildCpuArchitecture().toStdString()}}));
    t.unavailable("app.register_listener");
    t.unavailable("app.remove_listener");
}

// log.*: a page's line in the program's log, with its window's label.
void addLogOps(FacilityTable& t) {
    using namespace facility;
    t.add("log.log", [](const LogArgs& a, FacilityCall& c) -> Result<json> {
        // "warn" is mapped to spdlog's full level name. from_str answers `off` for a name it does
        // not know.
        auto lv = spdlog::level::from_str(a.level == "warn" ? "warning" : a.level);
        // Without this a line with an unknown level would be lost; it is logged as info instead.
        if (lv == spdlog::level::off) lv = spdlog::level::info;
        // The page's text is an argument and not the format string, so braces in it are printed as
        // they are.
        spdlog::log(lv, "[{}] {}", c.caller.label(), a.message);
        return json();
    });
}

// opener.* and shell.open: addresses within the opener's scope, paths that are no program.
void addOpenerOps(FacilityTable& t) {
    using namespace facility;
    t.add("opener.open_url", [](const UrlArgs& a, FacilityCall& c) -> Result<json> {
        if (!url_in_scope(c.shell.context().opener_url_scope, a.url)) return Error{"URL not allowed: " + a.url};
        // StrictMode makes QUrl reject a malformed address instead of mending it into one that
        // differs from the text the scope check saw. openExternal then returns false for it.
        if (!openExternal(QUrl(QString::fromStdString(a.url), QUrl::StrictMode))) return Error{"cannot open " + a.url};
        return json();
    });
    t.add("opener.open_path", [](const facility::PathArgs& a, FacilityCall&) -> Result<json> {
        QString path = QString::fromStdString(a.path);
        // exists() follows links, so a link whose target is gone counts as missing. This also
        // ensures that canonicalFilePath below has something to resolve.
        if (path.isEmpty() || !QFileInfo::exists(path)) return Error{"路径不存在: " + a.path};
        // Judged by what the path finally names: a link to /bin/sh is a program too.
        const QFileInfo given(path), real(given.canonicalFilePath());
        // Any one of three signs is enough: the execute bit, or isProgramFile on the real or on
        // the given path. The isFile() guard keeps folders out, whose execute bit only means they
        // can be entered.
        const bool program = real.isFile() && (real.isExecutable() || isProgramFile(real.absoluteFilePath()) ||
                                               isProgramFile(given.absoluteFilePath()));
        if (!real.isDir() && !real.isFile()) return Error{"该文件为可执行程序，不会直接运行: " + a.path};  // a device, a pipe
        // Both names are judged because either end of a link can carry the telling extension:
        // "notes.txt" pointing to "setup.exe" is caught by the real name, "run.sh" pointing to
        // "notes" by the given one.
        if (!may_open_with_default_program(given.fileName().toStdString(), real.isDir(), program) ||
            !may_open_with_default_program(real.fileName().toStdString(), real.isDir(), program))
            return Error{"该文件为可执行程序，不会直接运行: " + a.path};
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return Error{"cannot open " + a.path};
        return json();
    });
    // Follows the same two steps as opener.open_url, scope first and strict parsing second, with
    // the address in `target`.
    t.add("shell.open", [](const ShellOpenArgs& a, FacilityCall& c) -> Result<json> {
        if (!url_in_scope(c.shell.context().opener_url_scope, a.target)) return Error{"URL not allowed: " + a.target};
        if (!openExternal(QUrl(QString::fromStdString(a.target), QUrl::StrictMode))) return Error{"cannot open " + a.target};
        return json();
    });
    t.add("opener.reveal_item_in_dir", [](const facility::PathArgs& a, FacilityCall&) -> Result<json> {
        QFileInfo fi(QString::fromStdString(a.path));
        if (!fi.exists()) return Error{"路径不存在: " + a.path};
        // A folder is opened itself, a file through the folder that holds it: "/a/b.txt" opens
        // "/a". Only a folder ever reaches openUrl here, so the program checks of opener.open_path
        // are not needed.
        QString dir = fi.isDir() ? fi.absoluteFilePath() : fi.absolutePath();
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(dir))) return Error{"cannot open " + dir.toStdString()};
        return json();
    });
}

// dialog.*: answered when the user closes it.
void addDialogOps(FacilityTable& t) {
    using namespace facility;
    // Takes the Reply and returns before there is an answer. The box is on the heap for that
    // reason, and WA_DeleteOnClose frees it once the user closes it.
    t.add("dialog.message", [](MessageArgs a, FacilityCall& c, Reply reply) {
        auto* box = new QMessageBox(&c.caller);
        // Otherwise Qt could take the page's text for rich text and render its markup.
        box->setTextFormat(Qt::PlainText);
        box->setIcon(a.kind == "error" ? QMessageBox::Critical : a.kind == "warning" ? QMessageBox::Warning : QMessageBox::Information);
        box->setWindowTitle(QString::fromStdString(a.title.value_or(c.shell.context().package.product_name)));
        box->setText(QString::fromStdString(a.message));
        box->setStandardButtons(a.ok_cancel ? (QMessageBox::Ok | QMessageBox::Cancel) : QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        // `reply` is captured by copy, as this runs after the handler has returned. The answer is
        // true when the clicked button is OK.
        QObject::connect(box, &QMessageBox::finished, box, [reply, box](int) {
            reply(json(box->clickedButton() == box->button(QMessageBox::Ok)));
        });
        // open() returns at once, so the page's call ends and its answer comes later as a signal.
        // The save dialog in downloads.cpp uses exec() because it must be answered before
        // returning.
        box->open();
    });
    // One builder for both dialogs; `save` is fixed at registration, not chosen by the page.
    auto fileDialog = [](bool save) {
        return [save](FileDialogArgs a, FacilityCall& c, Reply reply) {
            auto* dlg = new QFileDialog(&c.caller, QString::fromStdString(a.title));
            dlg->setAttribute(Qt::WA_DeleteOnClose);
            if (!a.default_path.empty()) {
                QFileInfo fi(QString::fromStdString(a.default_path));
                // An existing folder is opened as the starting place. Anything else is split into
                // folder and name: "/home/u/report.pdf" starts in "/home/u" with "report.pdf"
                // filled in, whether or not that file exists.
                if (fi.isDir()) dlg->setDirectory(fi.absoluteFilePath());
                else {
                    dlg->setDirectory(fi.absolutePath());
                    dlg->selectFile(fi.fileName());
                }
            }
            QStringList filters;
            for (const std::string& f : name_filters(a.filters)) filters << QString::fromStdString(f);
            // With no filters from the page the dialog keeps its own default of showing all files.
            if (!filters.isEmpty()) dlg->setNameFilters(filters);
            bool multiple = a.multiple;
            // Saving takes precedence over `directory` and `multiple`. It leaves the file mode at
            // Qt's default, AnyFile, which lets the user type a name that does not exist yet.
            if (save) {
                dlg->setAcceptMode(QFileDialog::AcceptSave);
            } else if (a.directory) {
                dlg->setFileMode(QFileDialog::Directory);
            } else {
                dlg->setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
            }
            const bool directory = a.directory;
            // The values needed later are copied into the lambda, the label among them: the
            // FacilityCall behind `c` lives on runFacility's stack and is gone when the dialog
            // finishes.
            QObject::connect(dlg, &QFileDialog::finished, dlg, [reply, dlg, multiple, save, directory,
                                                                 label = c.caller.label()](int result) {
                // Cancelling is an ordinary outcome and answers null, not an error.
                if (result != QDialog::Accepted || dlg->selectedFiles().isEmpty()) return reply(json());
                QStringList files = dlg->selectedFiles();
                // What the user picked here is what this window's commands may write to.
                for (const QString& f : files) {
                    // Recorded before the reply goes out, so a command the page sends on receiving
                    // the path already finds it. Files picked for opening are not recorded, only
                    // save targets and folders.
                    if (save) file_choices().remember_saved_file(label, f.toStdString());
                    else if (directory) file_choices().remember_folder(label, f.toStdString());
                }
                // The shape follows what the page asked for, not how much was picked: with
                // `multiple` a single choice still comes as an array of one.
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
    t.add("dialog.open", fileDialog(false));
    t.add("dialog.save", fileDialog(true));
}

// notification.*: over the desktop's notification service, else the log.
void addNotificationOps(FacilityTable& t) {
    using namespace facility;
    // Both names below run this; a null answer says the text was handed over, not that the user
    // saw it.
    auto notifyOp = [](const NotifyArgs& a, FacilityCall& c) -> Result<json> {
        notify(c.shell, QString::fromStdString(a.title), QString::fromStdString(a.body));
        return json();
    };
    t.add("notification.notify", notifyOp);
    t.add("notification.show", notifyOp);
    // No permission is asked for, so these questions have fixed answers, each in its own shape: a
    // boolean, a string or an object.
    t.add("notification.is_permission_granted", constant(true));
    t.add("notification.request_permission", constant("granted"));
    t.add("notification.permission_state", constant("granted"));
    t.add("notification.check_permissions", constant(json{{"display", "granted"}}));
    for (const char* op : {"batch", "cancel", "create_channel", "delete_channel", "get_active", "get_pending",
                           "list_channels", "register_action_types", "register_listener", "remove_active",
                           "remove_listener"})
        t.unavailable(std::string("notification.") + op);
}

// autostart.*: an XDG autostart entry that runs the program without arguments.
void addAutostartOps(FacilityTable& t) {
    using namespace facility;
    t.add("autostart.enable", [](const NoArgs&, FacilityCall&) -> Result<json> {
        QString file = autostartFile();
        // Opening a file for writing does not create missing folders, and a new user account may
        // not have an autostart folder yet.
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        // Truncate replaces an earlier entry as a whole, so enabling again after the program has
        // moved updates the path in it.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return Error{f.errorString().toStdString()};
        QString exe = QCoreApplication::applicationFilePath();
        // The quotes around the path keep a folder name with spaces from being split into a
        // command and arguments.
        QString entry = "[Desktop Entry]\nType=Application\nName=衡岫 Zuzu\nExec=\"" + exe + "\"\nX-GNOME-Autostart-enabled=true\n";
        f.write(entry.toUtf8());
        return json();
    });
    t.add("autostart.disable", [](const NoArgs&, FacilityCall&) -> Result<json> {
        // Having no entry is already the wanted state, so disabling twice answers null both times.
        QFile::remove(autostartFile());
        return json();
    });
    // Judged by the file's existence alone; the keys inside are not read.
    t.add("autostart.is_enabled", [](const NoArgs&, FacilityCall&) -> Result<json> { return json(QFileInfo::exists(autostartFile())); });
}

// path.*: the user's and the program's folders, and path arithmetic.
void addPathOps(FacilityTable& t) {
    using namespace facility;
    t.add("path.resolve_directory", [](const DirectoryArgs& a, FacilityCall& c) -> Result<json> {
        std::string dir = directoryFor(c.shell, a.directory);
        // Catches the empty string directoryFor returns for a kind it does not know.
        if (dir.empty()) return Error{"unknown directory: " + a.directory};
        return json(dir);
    });
    t.add("path.join", [](const PathListArgs& a, FacilityCall&) -> Result<json> {
        QString out;
        for (const std::string& s : a.paths) {
            QString p = QString::fromStdString(s);
            // An absolute part discards what came before it: "a", "/c", "d" gives "/c/d". The
            // isEmpty() test keeps the first part from gaining a leading slash, which would make a
            // relative path absolute.
            out = out.isEmpty() || QDir::isAbsolutePath(p) ? p : out + '/' + p;
        }
        // cleanPath removes doubled slashes and resolves "." and ".." by text alone, so links are
        // not followed and the path need not exist.
        return json(QDir::cleanPath(out).toStdString());
    });
    t.add("path.resolve", [](const PathListArgs& a, FacilityCall&) -> Result<json> {
        // Starts from the process's working directory, which makes the result absolute where
        // path.join may stay relative: in "/w", the parts "a" and "../b" give "/w/b".
        QString out = QDir::currentPath();
        for (const std::string& s : a.paths) {
            QString p = QString::fromStdString(s);
            out = QDir::isAbsolutePath(p) ? p : out + '/' + p;
        }
        return json(QDir::cleanPath(out).toStdString());
    });
    // Adapts a function on one path to the table's handler form. The functions below work on the
    // text of the path.
    auto onPath = [](std::function<json(const QString&)> f) {
        return [f](const facility::PathArgs& a, FacilityCall&) -> Result<json> { return f(QString::fromStdString(a.path)); };
    };
    t.add("path.normalize", onPath([](const QString& p) { return json(QDir::cleanPath(p).toStdString()); }));
    // A path ending in a slash has an empty file name: "/a/b/" gives "".
    t.add("path.basename", onPath([](const QString& p) { return json(QFileInfo(p).fileName().toStdString()); }));
    // A bare name such as "b.txt" has "." as its folder.
    t.add("path.dirname", onPath([](const QString& p) { return json(QFileInfo(p).path().toStdString()); }));
    // The part after the last dot, without the dot: "a.tar.gz" gives "gz".
    t.add("path.extname", onPath([](const QString& p) { return json(QFileInfo(p).suffix().toStdString()); }));
    t.add("path.is_absolute", onPath([](const QString& p) { return json(QDir::isAbsolutePath(p)); }));
}

// Runs once, from facilityTable. A new family of operations has to be added here to be reachable.
FacilityTable buildFacilityTable() {
    FacilityTable t;
    addWindowOps(t);
    addWebviewOps(t);
    addEventOps(t);
    addAppOps(t);
    addLogOps(t);
    addOpenerOps(t);
    addDialogOps(t);
    addNotificationOps(t);
    addAutostartOps(t);
    addPathOps(t);
    for (const char* family : {"image.*", "menu.*", "resources.*", "tray.*"}) t.unavailable(family);
    return t;
}

}  // namespace

bool openExternal(const QUrl& url) {
    // Addresses that strict parsing rejected arrive here as invalid, and so does an empty one; the
    // callers report false as "cannot open".
    if (!url.isValid()) return false;
    // toDisplayString leaves out a password contained in the address, which keeps it out of the
    // log.
    spdlog::info("[opener] {}", url.toDisplayString().toStdString());
    return QDesktopServices::openUrl(url);
}

const FacilityTable& facilityTable() {
    // A local static is initialised once, on the first call, even with several threads, and does
    // not depend on the order in which other files' globals are set up.
    static const FacilityTable table = buildFacilityTable();
    return table;
}

// The FacilityCall is valid only until dispatch returns, so a handler that answers later must copy
// what it needs from it.
void runFacility(Shell& shell, ShellWindow& caller, const std::string& op, const json& args, Reply reply) {
    FacilityCall c{shell, caller};
    // False from dispatch means no handler took the name, so the answer is given here; otherwise
    // the handler owns it. The Reply made in handleCall ignores a second answer.
    if (!facilityTable().dispatch(op, args, c, reply)) reply(Error{op + " is not supported"});
}

}  // namespace hv::shell
