/*
 * Carries out the native logic's window, monitor and application requests on Qt widgets. Most
 * window requests run as small lambdas through act() or query(), which answer with an error once
 * the widget is gone. Application requests reach the shell through one mutex-guarded pointer;
 * after detaching it is null, so lookups find nothing and events or posted work are dropped.
 * Requested sizes and positions are brought to logical pixels and bounded by the desktop, while
 * geometry is reported back in physical pixels.
 */
#include "shell/host.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <cmath>
#include <mutex>

#include "shell/shell_core.h"
#include "shell/shell_window.h"

namespace hv::shell {

// Starts from a null rectangle, which united() ignores. Screens of 1920 × 1080 at 0, 0 and 2560 ×
// 1440 at 1920, 0 give 4480 × 1440 at 0, 0. The origin can be negative when a screen lies left of
// or above the primary one.
DesktopBounds desktopBounds() {
    QRect all;
    for (const QScreen* s : QGuiApplication::screens()) all = all.united(s->geometry());
    if (all.isEmpty()) return {};
    return {double(all.x()), double(all.y()), double(all.width()), double(all.height())};
}

namespace {

// lround() rounds halves away from zero: 101 at ratio 1.5 is 151.5 and becomes 152, and -101
// becomes -152.
int32_t toPhys(double logical, double dpr) { return static_cast<int32_t>(std::lround(logical * dpr)); }
// Stays fractional; turning it into a whole pixel is left to the bounding step.
double toLogical(double physical, double dpr) { return physical / dpr; }

const Error kGone{"window is closed"};

// Each side is bounded on its own against the whole desktop, so a window may span several
// monitors.
QSize boundedSize(double w, double h) {
    DesktopBounds d = desktopBounds();
    return {bounded_side(w, d.w), bounded_side(h, d.h)};
}
// A window made not resizable has its minimum and maximum pinned to its size,
// which would clamp every later resize: that flag only keeps the user from
// resizing it, so a size set by a command moves both pins with it (the selection
// mask is made 1920 × 1080 and then spread over the whole monitor).
void resizeWindow(ShellWindow& w, const QSize& size) {
    // Equal limits are the mark set_resizable(false) leaves on the widget; no separate flag is
    // kept.
    if (w.minimumSize() == w.maximumSize())
        w.setFixedSize(size);
    else
        w.resize(size);
}

// Takes the desktop's origin as well as its extent, since valid coordinates need not start at 0.
QPoint boundedPos(double x, double y) {
    DesktopBounds d = desktopBounds();
    return {bounded_coordinate(x, d.x, d.w), bounded_coordinate(y, d.y, d.h)};
}

// A handle that does not own its window: it may outlive the widget, and its requests then return
// kGone. The constructor reads the label at once, so it needs a non-null window.
class QtWindowHost : public WindowHost {
public:
    explicit QtWindowHost(ShellWindow* w) : m_w(w), m_label(w->label()) {}
    std::string label() const override { return m_label; }

    Status show() override {
        return act([](ShellWindow& w) {
            w.show();
            w.raise();
        });
    }
    Status hide() override { return act([](ShellWindow& w) { w.hide(); }); }
    Status set_focus() override {
        return act([](ShellWindow& w) {
            w.raise();
            w.activateWindow();
        });
    }
    // Qt lets a widget refuse a close event, so an ok status means the request reached a live
    // window, not that it closed.
    Status close() override { return act([](ShellWindow& w) { w.close(); }); }
    Status minimize() override { return act([](ShellWindow& w) { w.showMinimized(); }); }
    Status unminimize() override {
        return act([](ShellWindow& w) {
            // Clears only the minimized bit, so a window that was maximized before comes back
            // maximized; showNormal() would lose that.
            if (w.isMinimized()) w.setWindowState((w.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        });
    }
    Status maximize() override { return act([](ShellWindow& w) { w.showMaximized(); }); }
    Status unmaximize() override {
        return act([](ShellWindow& w) {
            // Without the check, showNormal() would also show a hidden window or take one out of
            // full screen.
            if (w.isMaximized()) w.showNormal();
        });
    }
    // Centres the frame, title bar included, in the area left free by panels. For an area of 1920
    // × 1040 at 0, 0, center() is 959, 519, so an 800 × 600 frame moves to 559, 219.
    Status center() override {
        return act([](ShellWindow& w) {
            QScreen* s = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
            if (!s) return;
            QRect area = s->availableGeometry();
            QRect frame = w.frameGeometry();
            w.move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
        });
    }
    Status lower() override { return act([](ShellWindow& w) { w.lower(); }); }
    Status set_always_on_top(bool on) override {
        return act([on](ShellWindow& w) {
            // Leaves early when nothing changes, which spares the window being hidden and shown
            // again.
            if (w.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
            // Must be read before the flag changes, because the change hides the window; one that
            // was already hidden stays so.
            bool visible = w.isVisible();
            w.setWindowFlag(Qt::WindowStaysOnTopHint, on);
            if (visible) w.show();  // changing flags re-creates the native window hidden
        });
    }
    Status set_fullscreen(bool on) override {
        return act([on](ShellWindow& w) { on ? w.showFullScreen() : w.showNormal(); });
    }
    Status set_title(const std::string& t) override {
        return act([&t](ShellWindow& w) { w.setWindowTitle(QString::fromStdString(t)); });
    }
    Status set_resizable(bool on) override {
        return act([on](ShellWindow& w) {
            if (on) {
                // Lifts both limits that setFixedSize() pinned. This also drops a minimum from
                // set_min_size_logical(), so that one has to be set after this call to last.
                w.setMinimumSize(0, 0);
                w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            } else {
                w.setFixedSize(w.size());
            }
        });
    }

    Result<bool> is_maximized() override { return query<bool>([](ShellWindow& w) { return w.isMaximized(); }); }
    Result<bool> is_minimized() override { return query<bool>([](ShellWindow& w) { return w.isMinimized(); }); }
    Result<bool> is_visible() override { return query<bool>([](ShellWindow& w) { return w.isVisible(); }); }
    Result<bool> is_focused() override { return query<bool>([](ShellWindow& w) { return w.isActiveWindow(); }); }

    Status set_min_size_logical(double w, double h) override {
        return act([w, h](ShellWindow& win) { win.setMinimumSize(boundedSize(w, h)); });
    }
    Status set_size_logical(double w, double h) override {
        return act([w, h](ShellWindow& win) { resizeWindow(win, boundedSize(w, h)); });
    }
    Status set_size_physical(uint32_t w, uint32_t h) override {
        return act([w, h](ShellWindow& win) {
            // The desktop bounds are logical, so conversion comes before bounding: at ratio 2,
            // 3000 × 2000 is bounded as 1500 × 1000.
            double dpr = win.devicePixelRatioF();
            resizeWindow(win, boundedSize(toLogical(w, dpr), toLogical(h, dpr)));
        });
    }
    Status set_position_logical(double x, double y) override {
        return act([x, y](ShellWindow& win) { win.move(boundedPos(x, y)); });
    }
    Status set_position_physical(int32_t x, int32_t y) override {
        return act([x, y](ShellWindow& win) {
            double dpr = win.devicePixelRatioF();
            // move() places the corner of the frame, so this pairs with outer_position(), not
            // inner_position().
            win.move(boundedPos(toLogical(x, dpr), toLogical(y, dpr)));
        });
    }

    Result<PhysPoint> outer_position() override {
        return query<PhysPoint>([](ShellWindow& w) {
            double d = w.devicePixelRatioF();
            QPoint p = w.frameGeometry().topLeft();
            return PhysPoint{toPhys(p.x(), d), toPhys(p.y(), d)};
        });
    }
    Result<PhysPoint> inner_position() override {
        return query<PhysPoint>([](ShellWindow& w) {
            double d = w.devicePixelRatioF();
            // geometry() leaves out the title bar and borders that frameGeometry() counts.
            QPoint p = w.geometry().topLeft();
            return PhysPoint{toPhys(p.x(), d), toPhys(p.y(), d)};
        });
    }
    Result<PhysSize> outer_size() override {
        return query<PhysSize>([](ShellWindow& w) {
            double d = w.devicePixelRatioF();
            QSize s = w.frameGeometry().size();
            return PhysSize{static_cast<uint32_t>(toPhys(s.width(), d)), static_cast<uint32_t>(toPhys(s.height(), d))};
        });
    }
    Result<PhysSize> inner_size() override {
        return query<PhysSize>([](ShellWindow& w) {
            double d = w.devicePixelRatioF();
            QSize s = w.size();
            return PhysSize{static_cast<uint32_t>(toPhys(s.width(), d)), static_cast<uint32_t>(toPhys(s.height(), d))};
        });
    }
    Result<double> scale_factor() override { return query<double>([](ShellWindow& w) { return w.devicePixelRatioF(); }); }
    Result<std::optional<MonitorInfo>> current_monitor() override {
        return query<std::optional<MonitorInfo>>([](ShellWindow& w) -> std::optional<MonitorInfo> {
            // A window without a screen is a successful answer holding no monitor; an error is
            // kept for a closed window.
            if (!w.screen()) return std::nullopt;
            return monitorInfo(w.screen());
        });
    }
    // Does not use act(), because it has failures of its own to report. windowHandle() is null
    // until the native window exists, and startSystemMove() returns false where the platform
    // cannot do it.
    Status start_dragging() override {
        if (!m_w) return kGone;
        QWindow* handle = m_w->windowHandle();
        if (!handle || !handle->startSystemMove()) return Error{"the window manager offers no system move"};
        return ok_status();
    }

private:
    // Runs f before returning, which is why set_title() may capture its argument by reference. The
    // check and the call are not locked together, so this relies on the widget being destroyed on
    // the same thread.
    template <class F>
    Status act(F f) {
        if (!m_w) return kGone;
        f(*m_w);
        return ok_status();
    }
    template <class T, class F>
    Result<T> query(F f) {
        if (!m_w) return kGone;
        return f(*m_w);
    }

    // Becomes null by itself when the widget is destroyed.
    QPointer<ShellWindow> m_w;
    std::string m_label;
};

// The mutex guards m_shell alone; the paths are a constant copy, readable without the lock and
// after detaching.
class QtAppHost : public AppHost {
public:
    explicit QtAppHost(Shell& s) : m_shell(&s), m_paths(s.paths()) {}

    // Waits for an emit, run_on_main or exit in progress on another thread, so once it returns
    // none of them is still using the shell. It has to run before the shell is destroyed.
    void detach() {
        std::lock_guard l(m_mu);
        m_shell = nullptr;
    }

    // GUI-thread operations: the shell is alive while its event loop runs.
    std::shared_ptr<WindowHost> window(std::string_view label) override {
        Shell* s = shell();
        ShellWindow* w = s ? s->findWindow(std::string(label)) : nullptr;
        // An unknown label and a detached shell give the same null result.
        return w ? makeWindowHost(w) : nullptr;
    }
    std::vector<std::string> window_labels() override {
        Shell* s = shell();
        return s ? s->labels() : std::vector<std::string>{};
    }
    Result<std::shared_ptr<WindowHost>> create_window(const WindowOptions& opts) override {
        Shell* s = shell();
        if (!s) return Error{"the application is shutting down"};
        auto w = s->createWindow(opts);
        if (!w) return w.error();
        return makeWindowHost(w.value());
    }
    Result<std::optional<MonitorInfo>> primary_monitor() override {
        QScreen* s = QGuiApplication::primaryScreen();
        if (!s) return std::optional<MonitorInfo>{};
        return std::optional<MonitorInfo>{monitorInfo(s)};
    }
    std::vector<MonitorInfo> monitors() override {
        std::vector<MonitorInfo> out;
        for (QScreen* s : QGuiApplication::screens()) out.push_back(monitorInfo(s));
        return out;
    }
    const AppPaths& paths() const override { return m_paths; }
    Status create_tray(TraySpec spec) override {
        Shell* s = shell();
        if (!s) return Error{"the application is shutting down"};
        return s->createTray(std::move(spec));
    }

    // Any thread: these hold the lock so the shell cannot go away underneath.
    void emit(std::string_view event, const nlohmann::json& payload) override {
        // Held during the whole call into the shell. The mutex is not recursive, so emitEvent()
        // must not come back into a locking method of this object on the same thread.
        std::lock_guard l(m_mu);
        if (m_shell) m_shell->emitEvent({}, std::string(event), payload);
    }
    void emit_to(std::string_view label, std::string_view event, const nlohmann::json& payload) override {
        std::lock_guard l(m_mu);
        if (m_shell) m_shell->emitEvent(std::string(label), std::string(event), payload);
    }
    void run_on_main(std::function<void()> fn) override {
        std::lock_guard l(m_mu);
        if (m_shell) m_shell->post(std::move(fn));
    }
    void exit(int code) override {
        std::lock_guard l(m_mu);
        // Queued like other posted work, so an exit request after detaching does nothing.
        if (m_shell) m_shell->post([code] { QCoreApplication::exit(code); });
    }

private:
    // The lock covers reading the pointer, not using it afterwards, so methods callable from any
    // thread lock for themselves instead. Calling this with m_mu already held would deadlock.
    Shell* shell() {
        std::lock_guard l(m_mu);
        return m_shell;
    }

    std::mutex m_mu;
    Shell* m_shell;
    const AppPaths m_paths;
};

}  // namespace

AppHost* makeAppHost(Shell& shell) { return new QtAppHost(shell); }
// The cast is unchecked: host must come from makeAppHost().
void detachAppHost(AppHost* host) { static_cast<QtAppHost*>(host)->detach(); }
std::shared_ptr<WindowHost> makeWindowHost(ShellWindow* window) { return std::make_shared<QtWindowHost>(window); }

MonitorInfo monitorInfo(const QScreen* s) {
    const double d = s->devicePixelRatio();
    const QRect g = s->geometry(), a = s->availableGeometry();
    MonitorInfo m;
    m.name = s->name().toStdString();
    m.x = toPhys(g.x(), d);
    m.y = toPhys(g.y(), d);
    m.w = static_cast<uint32_t>(toPhys(g.width(), d));
    m.h = static_cast<uint32_t>(toPhys(g.height(), d));
    m.work_x = toPhys(a.x(), d);
    m.work_y = toPhys(a.y(), d);
    m.work_w = static_cast<uint32_t>(toPhys(a.width(), d));
    m.work_h = static_cast<uint32_t>(toPhys(a.height(), d));
    m.scale = d;
    return m;
}

}  // namespace hv::shell
