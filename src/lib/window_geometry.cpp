/*
 * Turns live window queries into the `main_window` and `capshoot` entries of the stored app state,
 * and maximises the main window again on request. Each save loads the state, replaces one entry
 * and writes the whole back, so the other entries survive. Saves of the main window also share the
 * normal-geometry slot in WindowSlots: a normal window fills it, a maximised or covering one reads
 * it.
 */
#include "lib/window_geometry.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "core/pixels.h"
#include "lib/placement.h"
#include "lib/settings.h"
#include "lib/window_slots.h"

namespace hv {
namespace {

constexpr uint32_t kFloorW = 1160, kFloorH = 680;
constexpr double kCoverage = 0.9;
constexpr int32_t kParked = -30000;  // a minimised window sits near -32000, -32000

std::atomic<bool> g_tray_available{false};

SettingsPaths settings_paths(AppHost& app) { return {app.paths().program_dir, app.paths().app_data_dir}; }

// 0.9 × extent, truncated, as the coverage tests compare against it.
double coverage_of(int32_t extent) { return std::trunc(kCoverage * extent); }

}  // namespace

void set_tray_available(bool available) { g_tray_available = available; }
bool tray_available() { return g_tray_available; }

bool spans_monitor_width(WindowHost& window) {
    Result<PhysSize> size = window.outer_size();
    // The monitor rectangle is logical, so the physical width is divided by the scale first; a
    // failed query counts as width 0.
    double logical_w = (size.ok() ? size.value().w : 0u) / window_scale(window);
    ScreenRect r = placement_state_lock();
    return logical_w >= coverage_of(std::max(r.w, 0));
}

void save_tool_window_position(AppHost& app, WindowHost& window) {
    double s = window_scale(window);
    Result<PhysPoint> pos = window.outer_position();
    if (!pos.ok()) return;
    SettingsPaths paths = settings_paths(app);
    AppState st = load_app_state(paths);
    st.capshoot = SidePos{round_to_i32(pos.value().x / s), round_to_i32(pos.value().y / s)};
    (void)save_app_state(paths, st);
}

void save_main_window_state(AppHost& app, WindowHost& window) {
    if (window.label() != "main") return;
    Result<bool> max = window.is_maximized();
    Result<PhysSize> size = window.outer_size();
    Result<PhysPoint> pos = window.outer_position();
    bool m = max.ok() && max.value();
    PhysSize sz = size.ok() ? size.value() : PhysSize{};
    PhysPoint p = pos.ok() ? pos.value() : PhysPoint{};

    ScreenRect r = placement_state_lock();
    double s = window_scale(window);
    // On a 1920 × 1080 monitor the limits are 1728 and 972, so at scale 1.5 a window of 2592 ×
    // 1458 px just covers it. An empty rectangle is ruled out first, as limits of 0 would make
    // every window cover it.
    bool covers = r.w > 0 && r.h > 0 && sz.w / s >= coverage_of(r.w) && sz.h / s >= coverage_of(r.h);

    auto& slots = WindowSlots::instance();
    WinState ws;
    if (m || covers) {
        NormalGeometry g = slots.normal_geometry();
        if (g.set)
            ws = {g.w, g.h, g.x, g.y, true};
        else
            ws = {kFloorW, kFloorH, 0, 0, true};
    } else {
        // Replaced before the slot is written below, so a parked position reaches neither the slot
        // nor the stored state.
        if (p.x < kParked || p.y < kParked) {
            NormalGeometry g = slots.normal_geometry();
            if (g.set && g.x >= kParked + 1 && g.y >= kParked + 1)
                p = {g.x, g.y};
            else
                p = {0, 0};
        }
        // The slot keeps the size as measured; the floor below applies to the stored copy, where
        // 1000 × 600 becomes 1160 × 680.
        slots.set_normal_geometry({true, sz.w, sz.h, p.x, p.y});
        ws = {sz.w, sz.h, p.x, p.y, false};
    }
    ws.width = std::max(ws.width, kFloorW);
    ws.height = std::max(ws.height, kFloorH);

    SettingsPaths paths = settings_paths(app);
    AppState st = load_app_state(paths);
    st.main_window = ws;
    (void)save_app_state(paths, st);
}

void wx_win_save_pos(AppHost& app, WindowHost& window) {
    if (window.label() == "wx_capshoot") save_tool_window_position(app, window);
}

void wx_win_restore_main(AppHost& app) {
    if (!WindowSlots::instance().main_maximized()) return;
    std::shared_ptr<WindowHost> main = app.window("main");
    if (!main) return;
    Result<bool> max = main->is_maximized();
    // A failed query counts as not maximised, so the window is maximised again.
    if (!max.ok() || !max.value()) (void)main->maximize();
    (void)main->set_focus();
}

}  // namespace hv
