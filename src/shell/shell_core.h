// The shell's centre: the persistent web profile, the windows by label, the event
// hub, the tray (tray.cpp), and the path from a page's call to a command or a
// facility (bridge.cpp). Everything here lives on the GUI thread; `emitEvent` and
// `post` may be called from any thread.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "lib/app_host.h"
#include "lib/handoff_store.h"
#include "lib/snapshot_state.h"
#include "lib/startup.h"

class QWebEngineNewWindowRequest;
class QWebEngineProfile;
class QSystemTrayIcon;

namespace hv::shell {

class ShellWindow;
class Bridge;
class AssetSchemeHandler;

// A page that listens to this event takes over its window's close requests (the
// window manager's close button, `window.close`): the shell keeps the window open
// and tells the page, which decides and closes it for good with `window.destroy`.
inline constexpr const char* kCloseRequestedEvent = "hv://window/close-requested";

class Shell : public QObject {
    Q_OBJECT
public:
    Shell(const AppContext& ctx, StartupHooks& hooks, AppPaths paths);
    ~Shell() override;

    // Creates the configured windows, runs the setup hook and the event loop.
    int exec();

    AppHost& host() { return *m_host; }
    const AppContext& context() const { return m_ctx; }
    const AppPaths& paths() const { return m_paths; }

    Result<ShellWindow*> createWindow(const WindowOptions& opts);
    // With `adopt`, the window takes over the page a `window.open` created instead
    // of loading `opts.url` itself (see popups.cpp).
    Result<ShellWindow*> createWindow(const WindowOptions& opts, QWebEngineNewWindowRequest* adopt);
    ShellWindow* findWindow(const std::string& label) const;
    std::vector<std::string> labels() const;

    // To every window that listens (target empty) or to one label; any thread.
    void emitEvent(std::string target, std::string name, nlohmann::json payload);
    // Runs `fn` on the GUI thread, later; any thread.
    void post(std::function<void()> fn);

    void handleCall(ShellWindow& window, const std::string& message);
    // Reads the text of a carried call from the window's own page and handles it.
    void pullCall(ShellWindow& window, const QString& token);

    Status createTray(TraySpec spec);
    bool hasTray() const { return m_tray != nullptr; }

private:
    void deliver(const std::string& target, const std::string& name, const QString& payload);
    void onWindowGone(const std::string& label);
    // True when the window's page takes the close request (see kCloseRequestedEvent).
    bool offerClose(const std::string& label);

    const AppContext& m_ctx;
    StartupHooks& m_hooks;
    AppPaths m_paths;
    SnapshotState m_snapshot;
    AppHost* m_host = nullptr;  // never deleted: see makeAppHost
    QWebEngineProfile* m_profile = nullptr;
    AssetSchemeHandler* m_schemeHandler = nullptr;
    std::map<std::string, QPointer<ShellWindow>> m_windows;
    QSystemTrayIcon* m_tray = nullptr;
    TraySpec m_traySpec;
    QString m_bridgeScript;
    HandoffStore m_answers;  // large answers on their way to a page (answer_handoff.h)  // qwebchannel.js + the page bridge, label placeholder inside
};

}  // namespace hv::shell
