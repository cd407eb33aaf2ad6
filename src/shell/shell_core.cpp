/*
 * Builds each window as a chain of view, page, channel and bridge on one shared web profile, and
 * keeps the windows in a map by label. Window events come back through a callback set at creation:
 * the hook is asked first, then the page for a close request, and a destroyed window leaves the
 * map. Events for pages are turned to JSON text on the caller's thread and delivered on the GUI
 * thread, where the map is used without a lock. The windows must be gone before the profile their
 * pages use.
 */
#include "shell/shell_core.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QThread>
#include <QWebChannel>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <spdlog/spdlog.h>
#include <utility>

#include "core/json_text.h"
#include "shell/answer_handoff.h"
#include "shell/asset_scheme.h"
#include "shell/bridge.h"
#include "shell/browser_features.h"
#include "shell/host.h"
#include "shell/shell_page.h"
#include "shell/shell_window.h"

// Resources compiled into a static library are registered by hand, once.
static void initShellResources() {
    // Q_INIT_RESOURCE has to be used outside any namespace, which is why this function sits at
    // global scope. The static makes repeated calls harmless.
    static const bool done = [] {
        Q_INIT_RESOURCE(shell);
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    (void)done;
}

namespace hv::shell {
using nlohmann::json;

namespace {

// An unreadable resource gives an empty string, not an error; the constructor notices it by
// looking for known words in the joined script.
QString readResource(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

QString jsonText(const json& v) { return QString::fromStdString(json_text(v)); }

// A text with a scheme is returned unchanged, whatever its origin, so createWindow still has to
// check the result. "index.html?win=mask" has none and becomes the origin followed by
// "/index.html?win=mask".
QUrl pageUrl(const std::string& url) {
    QString u = QString::fromStdString(url);
    QUrl parsed(u);
    if (parsed.isValid() && !parsed.scheme().isEmpty()) return parsed;
    // Relative to the app's origin: "index.html?win=mask" or "/index.html".
    if (!u.startsWith('/')) u.prepend('/');
    return QUrl(appOrigin() + u);
}

}  // namespace

Shell::Shell(const AppContext& ctx, StartupHooks& hooks, AppPaths paths)
    : m_ctx(ctx), m_hooks(hooks), m_paths(std::move(paths)), m_answers(randomToken, std::chrono::seconds(15)) {
    initShellResources();
    QIcon icon;
    for (const char* f : {":/icons/32x32.png", ":/icons/128x128.png", ":/icons/128x128@2x.png"}) icon.addFile(f);
    QApplication::setWindowIcon(icon);
    m_host = makeAppHost(*this);

    // One named profile for every window, so localStorage and cookies persist.
    m_profile = new QWebEngineProfile(QStringLiteral("halvoran-work"), this);
    m_profile->setPersistentStoragePath(QString::fromStdString(m_paths.app_local_data_dir) + "/webview");
    m_profile->setCachePath(QString::fromStdString(m_paths.app_cache_dir) + "/webview");
    m_profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    m_schemeHandler = new AssetSchemeHandler(*m_ctx.assets, this);
    m_schemeHandler->setFirst([this](QWebEngineUrlRequestJob* job) { return serveAnswer(m_answers, job); });
    m_profile->installUrlSchemeHandler(kScheme, m_schemeHandler);
    watchDownloads(*this, m_profile);

    m_bridgeScript = readResource(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + "\n" +
                     readResource(QStringLiteral(":/hv/bridge.js"));
    // Only logged: the windows would still open, but their pages could not reach the shell.
    if (!m_bridgeScript.contains(QStringLiteral("__HV_IPC__")) || !m_bridgeScript.contains(QStringLiteral("QWebChannel")))
        spdlog::critical("[shell] page bridge script missing");
}

// Deletes the windows here, because the QObject base deletes the profile later as a child, and a
// page must not outlive its profile. The callback is cleared first: a Destroyed event during this
// loop would run onWindowGone, which erases from the map being walked.
Shell::~Shell() {
    detachAppHost(m_host);
    for (auto& [label, w] : m_windows)
        if (w) {
            w->onWindowEvent = nullptr;
            delete w.data();
        }
}

// The first window that cannot be created ends the start with code 1, before the setup hook. When
// the hook runs, every configured window is already in the map, though its page may still be
// loading.
int Shell::exec() {
    for (const ConfiguredWindow& cw : m_ctx.config.windows) {
        WindowOptions o;
        o.label = cw.label;
        o.url = cw.page;
        o.title = cw.title;
        o.width = cw.width;
        o.height = cw.height;
        o.min_width = cw.min_width;
        o.min_height = cw.min_height;
        o.decorations = cw.decorations;
        o.resizable = cw.resizable;
        o.shadow = cw.shadow;
        auto w = createWindow(o);
        if (!w) {
            spdlog::critical("error while setting up the application: {}", w.error_text());
            std::fprintf(stderr, "error while setting up the application: %s\n", w.error_text().c_str());
            return 1;
        }
    }
    if (m_hooks.setup) m_hooks.setup(*m_host);
    return QApplication::exec();
}

Result<ShellWindow*> Shell::createWindow(const WindowOptions& o) { return createWindow(o, nullptr); }

// All refusals come before anything is allocated: an empty label, one already in use, or a page
// off the app's origin. The origin check holds for adopted pop-ups too, so the bridge is only set
// up for windows opened on an app page.
Result<ShellWindow*> Shell::createWindow(const WindowOptions& o, QWebEngineNewWindowRequest* adopt) {
    if (o.label.empty()) return Error{"a window needs a label"};
    if (findWindow(o.label)) return Error{"a window with label `" + o.label + "` already exists"};
    QUrl url = pageUrl(o.url);
    if (!isAppUrl(url)) return Error{"window pages must be on the app's own origin"};

    auto* win = new ShellWindow(o.label);
    Qt::WindowFlags flags = Qt::Window;
    if (!o.decorations) flags |= Qt::FramelessWindowHint;
    if (o.always_on_top) flags |= Qt::WindowStaysOnTopHint;
    if (o.skip_taskbar) flags |= Qt::Tool;
    if (!o.shadow && !o.decorations) flags |= Qt::NoDropShadowWindowHint;
    win->setWindowFlags(flags);
    win->setWindowTitle(QString::fromStdString(o.title));
    win->setWindowIcon(QApplication::windowIcon());
    if (o.transparent) win->setAttribute(Qt::WA_TranslucentBackground);
    // A page chooses these numbers: keep them to what the monitors can show.
    const DesktopBounds desk = desktopBounds();
    const QSize size(bounded_side(o.width, desk.w), bounded_side(o.height, desk.h));
    win->resize(size);
    if (o.min_width || o.min_height)
        win->setMinimumSize(bounded_side(o.min_width.value_or(0), desk.w), bounded_side(o.min_height.value_or(0), desk.h));
    // Comes after the minimum size on purpose: setFixedSize replaces both the minimum and the
    // maximum.
    if (!o.resizable) win->setFixedSize(size);
    // One coordinate alone is ignored. With o.center set, the centring further down replaces this
    // position.
    if (o.x && o.y) win->move(bounded_coordinate(*o.x, desk.x, desk.w), bounded_coordinate(*o.y, desk.y, desk.h));

    auto* view = new QWebEngineView(win);
    auto* page = new ShellPage(*this, *win, m_profile, view);
    page->setBackgroundColor(o.transparent ? Qt::transparent : Qt::white);
    // Stops scripts from opening windows on their own; a window.open that follows a user's action
    // still gets through.
    page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    // navigator.clipboard: writing, and reading back, for the app's pages (only the
    // top frame is ours; the engine keeps cross-origin frames from reading).
    page->settings()->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptCanPaste, true);
    view->setPage(page);
    page->setUrlRequestInterceptor(new AnswerGuard(m_answers, o.label, page));

    auto* bridge = new Bridge(*this, *win);
    auto* channel = new QWebChannel(page);
    channel->registerObject(QStringLiteral("hvBridge"), bridge);
    page->setWebChannel(channel);

    // The script and the channel are in place before anything loads, and DocumentCreation runs it
    // ahead of the page's own scripts. It stays out of subframes, which may hold foreign content.
    QWebEngineScript script;
    script.setName(QStringLiteral("hv-bridge"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    // Dumped as JSON, the label becomes a quoted and escaped JavaScript string: main turns into
    // "main", quotes included. The replacement works on a copy, so m_bridgeScript keeps its
    // placeholder for the next window.
    QString label = QString::fromStdString(json(o.label).dump());
    script.setSourceCode(QString(m_bridgeScript).replace(QStringLiteral("__HV_LABEL__"), label));
    page->scripts().insert(script);

    win->attach(view, page, bridge);
    bridge->setParent(win);
    watchPrintRequests(*win);
    std::string lbl = o.label;
    // Holds the label by value, since the event can arrive while the window is being torn down.
    // Destroyed is handled here and never reaches the hook. For a close request the hook decides
    // first, and the page is asked only if the hook did not prevent it.
    win->onWindowEvent = [this, lbl](const WindowEvent& ev) -> WindowEventOutcome {
        if (ev.kind == WindowEvent::Kind::Destroyed) {
            onWindowGone(lbl);
            return {};
        }
        WindowEventOutcome out = m_hooks.on_window_event ? m_hooks.on_window_event(*m_host, ev) : WindowEventOutcome{};
        if (ev.kind == WindowEvent::Kind::CloseRequested && !out.prevent_close) out.prevent_close = offerClose(lbl);
        return out;
    };
    m_windows[o.label] = win;

    QObject::connect(page, &QWebEnginePage::loadFinished, win, [lbl](bool ok) {
        spdlog::info("[shell] page of {} loaded{}", lbl, ok ? "" : " with errors");
    });
    if (adopt) {
        // Must precede openIn, so that the script is already installed when the adopted page
        // creates its first document.
        dropOpener(*page);
        adopt->openIn(page);
    }
    else
        page->load(url);
    if (o.center) makeWindowHost(win)->center();
    // A hidden window still loads its page, but its fullscreen, maximized and focus options are
    // not applied. Fullscreen wins when maximized is set as well.
    if (o.visible) {
        if (o.fullscreen)
            win->showFullScreen();
        else if (o.maximized)
            win->showMaximized();
        else
            win->show();
        if (o.focus) {
            win->raise();
            win->activateWindow();
        }
    }
    return win;
}

// Returning true keeps the window open, so it is returned only after the event was sent to a
// listening page. A page that has not subscribed, for instance because it failed to load, leaves
// the window closable as usual. The payload is the JSON text null.
bool Shell::offerClose(const std::string& label) {
    ShellWindow* w = findWindow(label);
    if (!w || !w->bridge() || !w->bridge()->listens(kCloseRequestedEvent)) return false;
    w->bridge()->sendEvent(QString::fromLatin1(kCloseRequestedEvent), QStringLiteral("null"));
    return true;
}

// Needed because quitting on the last closed window is switched off: closing "main" without a tray
// ends the loop with code 0 even if other windows are open, while with a tray the program stays.
void Shell::onWindowGone(const std::string& label) {
    m_windows.erase(label);
    // Without a tray, closing the main window would leave nothing to bring it back.
    if (label == "main" && !m_tray) QCoreApplication::exit(0);
}

// Null for an unknown label and also for an entry whose window was already deleted, as the
// QPointer clears itself. Such a label can be used again.
ShellWindow* Shell::findWindow(const std::string& label) const {
    auto it = m_windows.find(label);
    return it == m_windows.end() ? nullptr : it->second.data();
}

std::vector<std::string> Shell::labels() const {
    std::vector<std::string> out;
    for (const auto& [k, w] : m_windows)
        if (w) out.push_back(k);
    return out;
}

// Queued even when called on the GUI thread, so fn runs after the caller has returned to the event
// loop. If the Shell is destroyed first, fn is dropped.
void Shell::post(std::function<void()> fn) {
    QMetaObject::invokeMethod(this, [fn = std::move(fn)] { fn(); }, Qt::QueuedConnection);
}

// On the GUI thread the event goes out before this returns; from other threads it waits in the
// queue. An event emitted on the GUI thread can therefore overtake one a worker emitted earlier.
void Shell::emitEvent(std::string target, std::string name, json payload) {
    QString text = jsonText(payload);
    if (QThread::currentThread() == thread()) {
        deliver(target, name, text);
        return;
    }
    post([this, target = std::move(target), name = std::move(name), text] { deliver(target, name, text); });
}

// Windows that do not listen are skipped and nothing is stored for them, so a page that subscribes
// later misses the event. A target that names no window is silently ignored.
void Shell::deliver(const std::string& target, const std::string& name, const QString& payload) {
    const QString qname = QString::fromStdString(name);
    for (const auto& [label, w] : m_windows) {
        if (!w || (!target.empty() && label != target)) continue;
        if (w->bridge()->listens(name)) w->bridge()->sendEvent(qname, payload);
    }
}

}  // namespace hv::shell
