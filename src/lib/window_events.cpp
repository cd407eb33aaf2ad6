#include "lib/window_events.h"

#include <chrono>

#include "lib/window_geometry.h"
#include "lib/window_slots.h"

namespace hv {
namespace {

constexpr std::chrono::milliseconds kSaveThrottle{1000};

// A move or resize of "main": keep the maximised flag current and save the geometry
// at most once per interval, once the window has had the focus. Events inside the
// interval are dropped; the next one after it (or the close) saves the final state.
void main_geometry_changed(AppHost& app, WindowHost& main) {
    auto& slots = WindowSlots::instance();
    if (Result<bool> m = main.is_maximized(); m.ok()) slots.set_main_maximized(m.value());
    if (!slots.main_focus_seen()) return;
    auto now = std::chrono::steady_clock::now();
    if (auto last = slots.last_geometry_save()) {
        if (std::chrono::duration_cast<std::chrono::milliseconds>(now - *last) < kSaveThrottle) return;
    }
    slots.set_last_geometry_save(now);
    save_main_window_state(app, main);
}

// The close button of "main" never closes it: with a tray the window hides to it.
// Without a tray nothing could bring a hidden window back, nor end the program, so
// closing it ends the program as the tray's "退出" would (its geometry is saved by
// then).
void main_close_requested(AppHost& app, WindowHost& main) {
    if (tray_available())
        (void)main.hide();
    else
        app.exit(0);
}

}  // namespace

WindowEventOutcome on_window_event(AppHost& app, const WindowEvent& ev) {
    WindowEventOutcome out;
    std::shared_ptr<WindowHost> win = app.window(ev.label);
    if (!win) return out;
    using K = WindowEvent::Kind;

    if (ev.kind == K::CloseRequested) save_main_window_state(app, *win);

    if (ev.label == "main") {
        switch (ev.kind) {
        case K::CloseRequested:
            out.prevent_close = true;
            main_close_requested(app, *win);
            break;
        case K::Moved:
        case K::Resized:
            main_geometry_changed(app, *win);
            break;
        case K::Focused:
            WindowSlots::instance().set_main_focus_seen(true);
            break;
        default:
            break;
        }
    } else if (ev.label == "wx_capshoot" && (ev.kind == K::Moved || ev.kind == K::CloseRequested)) {
        if (!spans_monitor_width(*win)) save_tool_window_position(app, *win);
    }
    return out;
}

}  // namespace hv
