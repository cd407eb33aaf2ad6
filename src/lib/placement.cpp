/*
 * Works out the geometry of tool windows and reads back the sizes of the main window and the
 * monitor. Both tool placements start from the rectangle copied out of `WindowSlots`, compute in
 * 64-bit logical px and end in one helper that sizes, moves and shows the window. A remembered
 * position from the settings can replace the computed one, but only after it is tested against the
 * monitors connected now. Physical readings are divided by a scale that falls back to 1, so each
 * division has a positive, finite divisor.
 */
#include "lib/placement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/pixels.h"
#include "lib/settings.h"
#include "lib/window_slots.h"

namespace hv {
namespace {

constexpr int64_t kToolMargin = 48;    // per axis, from the monitor size
constexpr int64_t kMinTool = 200;
constexpr int64_t kSideOffset = 24;
constexpr double kLift = 0.06;         // of the monitor height
constexpr int64_t kMinTop = 24;
constexpr int64_t kGap = 20;           // to the target rectangle, and inside the monitor edges
constexpr int64_t kSlackLeftTop = 20, kSlackRight = 100, kSlackBottom = 60;

// Clamps a 64-bit intermediate to the signed 32-bit range (the arithmetic below is
// done in 64 bits so that huge sizes from a page never wrap around).
int32_t clamp_i32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Truncates toward zero with the same clamping as round_to_i32.
int32_t trunc_to_i32(double v) {
    if (std::isnan(v)) return 0;
    // The value is already whole after `trunc`, so the rounding changes nothing and only the clamp
    // takes effect.
    return round_to_i32(std::trunc(v));
}

double monitor_scale(const MonitorInfo& m) {
    return std::isfinite(m.scale) && m.scale > 0 ? m.scale : 1.0;
}

// Tests a point, not a window: the top-left corner may stick out 20 px to the left or top, but
// needs 100 px of monitor to its right and 60 px below. On a 1920 × 1080 monitor at 0, 0 that
// allows x from -20 to 1820 and y from -20 to 1020.
bool visible_on(int64_t cx, int64_t cy, const MonitorInfo& m) {
    double s = monitor_scale(m);
    int64_t mx = round_to_i32(m.x / s), my = round_to_i32(m.y / s);
    int64_t mw = round_to_i32(m.w / s), mh = round_to_i32(m.h / s);
    return cx >= mx - kSlackLeftTop && cy >= my - kSlackLeftTop && cx + kSlackRight <= mx + mw &&
           cy + kSlackBottom <= my + mh;
}

// The remembered "wx_capshoot" position when one of its readings is visible on a
// monitor: first as stored (logical), then, read as physical px of the first monitor
// it lies beyond, divided by that monitor's scale.
std::optional<PhysPoint> remembered_position(AppHost& app) {
    std::optional<SidePos> saved = load_app_state({app.paths().program_dir, app.paths().app_data_dir}).capshoot;
    if (!saved) return std::nullopt;
    std::vector<MonitorInfo> mons = app.monitors();
    if (mons.empty()) return std::nullopt;

    // Order matters: the stored reading is tried on every monitor before the scaled one. With a
    // single 3840 × 2160 monitor at scale 2 (1920 × 1080 logical), a stored 2400, 600 lies beyond
    // the right edge, so 1200, 300 is added and is the one found visible.
    std::vector<PhysPoint> candidates{{saved->x, saved->y}};
    for (const MonitorInfo& m : mons) {
        double s = monitor_scale(m);
        double right = m.x / s + m.w / s, bottom = m.y / s + m.h / s;
        if (saved->x > right || saved->y > bottom) {
            candidates.push_back({round_to_i32(saved->x / s), round_to_i32(saved->y / s)});
            break;
        }
    }
    for (const PhysPoint& c : candidates)
        for (const MonitorInfo& m : mons)
            if (visible_on(c.x, c.y, m)) return c;
    return std::nullopt;
}

// Showing comes last, so the size and position are requested before the window appears. Each
// result is dropped, so a failed step does not stop the next one.
void size_place_show(WindowHost& w, int64_t tw, int64_t th, int64_t x, int64_t y) {
    (void)w.set_size_logical(static_cast<double>(tw), static_cast<double>(th));
    (void)w.set_position_logical(static_cast<double>(clamp_i32(x)), static_cast<double>(clamp_i32(y)));
    (void)w.show();
}

}  // namespace

ScreenRect placement_state_lock() {
    PlacementState p = WindowSlots::instance().placement();
    return {p.x, p.y, p.w, p.h};
}

double window_scale(WindowHost& w) {
    Result<double> s = w.scale_factor();
    if (!s.ok() || !std::isfinite(s.value()) || s.value() <= 0) return 1.0;
    return s.value();
}

nlohmann::json to_json(const MainWindowRect& r) {
    return {{"outer_w", r.outer_w}, {"outer_h", r.outer_h}, {"inner_w", r.inner_w}, {"inner_h", r.inner_h},
            {"x", r.x},           {"y", r.y},             {"maximized", r.maximized}, {"scale", r.scale}};
}

nlohmann::json to_json(const ScreenSize& s) { return {{"width", s.width}, {"height", s.height}}; }

// Only a missing main window is an error. A size or position query that fails yields a default
// value and a failed maximized query yields false, so the other fields still reach the caller.
Result<MainWindowRect> win_main_rect(AppHost& app) {
    std::shared_ptr<WindowHost> main = app.window("main");
    if (!main) return Error{"主窗口不存在"};
    double s = window_scale(*main);
    Result<PhysSize> outer = main->outer_size();
    Result<PhysSize> inner = main->inner_size();
    Result<PhysPoint> pos = main->outer_position();
    Result<bool> max = main->is_maximized();
    PhysSize o = outer.ok() ? outer.value() : PhysSize{};
    PhysSize i = inner.ok() ? inner.value() : PhysSize{};
    PhysPoint p = pos.ok() ? pos.value() : PhysPoint{};
    MainWindowRect r;
    r.outer_w = round_to_i32(o.w / s);
    r.outer_h = round_to_i32(o.h / s);
    r.inner_w = round_to_i32(i.w / s);
    r.inner_h = round_to_i32(i.h / s);
    r.x = round_to_i32(p.x / s);
    r.y = round_to_i32(p.y / s);
    r.maximized = max.ok() && max.value();
    r.scale = s;
    return r;
}

ScreenSize wx_screen_size(AppHost& app) {
    Result<std::optional<MonitorInfo>> mon = app.primary_monitor();
    if (!mon.ok() || !mon.value()) return {};
    const MonitorInfo& m = *mon.value();
    double s = monitor_scale(m);
    // Truncated, not rounded: 2560 px at scale 1.5 is 1706.67 and gives 1706.
    return {trunc_to_i32(m.w / s), trunc_to_i32(m.h / s)};
}

void place_tool_window(AppHost& app, WindowHost& window, uint32_t w, uint32_t h,
                       const std::optional<std::string>& side, bool force) {
    std::shared_ptr<WindowHost> held;  // keeps a looked-up target alive
    WindowHost* target = &window;
    // The swap comes before the label test below, so a call from "main" can use the remembered
    // position too. Without a "wx_capshoot" window the target stays the calling window.
    if (window.label() == "main") {
        if ((held = app.window("wx_capshoot"))) target = held.get();
    }

    ScreenRect r = placement_state_lock();
    // The minimum is applied last and wins on a monitor narrower than 248 px. On a 1920 px wide
    // one, a request for 2000 becomes 1872.
    int64_t tw = std::max<int64_t>(std::min<int64_t>(w, int64_t{r.w} - kToolMargin), kMinTool);
    int64_t th = std::max<int64_t>(std::min<int64_t>(h, int64_t{r.h} - kToolMargin), kMinTool);

    if (!force && target->label() == "wx_capshoot") {
        if (std::optional<PhysPoint> p = remembered_position(app)) {
            size_place_show(*target, tw, th, p->x, p->y);
            return;
        }
    }

    int64_t x;
    if (side && *side == "left")
        x = int64_t{r.x} + kSideOffset;
    else if (side && *side == "right")
        x = int64_t{r.x} + r.w - tw - kSideOffset;
    else
        x = int64_t{r.x} + (r.w - tw) / 2;
    // For a 1080 px high monitor the lift is 64. A 500 px high window then starts 226 px below the
    // monitor's top (290 - 64); one of 1032 px would land at -40 and is held at 24.
    int64_t lift = trunc_to_i32(kLift * r.h);
    int64_t y = int64_t{r.y} + std::max<int64_t>(kMinTop, (r.h - th) / 2 - lift);
    size_place_show(*target, tw, th, x, y);
}

void place_beside(WindowHost& window, int32_t rx, int32_t ry, int32_t rw, uint32_t w, uint32_t h) {
    ScreenRect r = placement_state_lock();
    double s = window_scale(window);
    const int64_t X = r.x, Y = r.y, W = r.w, H = r.h;
    int64_t tw = std::max<int64_t>(std::min<int64_t>(w, W), kMinTool);
    int64_t th = std::max<int64_t>(std::min<int64_t>(h, H), kMinTool);

    // The target rectangle is physical and the monitor logical, so it is converted with this
    // window's scale before the two are compared.
    int64_t lx = round_to_i32(rx / s), ly = round_to_i32(ry / s);
    int64_t right = round_to_i32(rw / s + static_cast<double>(lx));

    int64_t x;
    // On a 1920 px wide monitor at 0, a 400 px window beside a rectangle from 200 to 600 goes to x
    // = 620. Beside one from 1500 to 1800 it would need 2220 px, so it goes left, to 1080.
    if (right + tw + kGap <= X + W) {
        x = right + kGap;
    } else {
        x = lx - tw - kGap;
        if (x < X) x = X + W - tw - kGap;
    }
    int64_t y = ly + th <= Y + H ? ly : Y + H - th - kGap;
    y = std::max(y, Y + kGap);
    // The right-hand limit is applied last, so it wins over the left one when the window is too
    // wide to keep both gaps.
    x = std::min(X + W - tw - kGap, std::max(X + kGap, x));

    size_place_show(window, tw, th, x, y);
    (void)window.set_focus();
}

void wx_win_fullscreen(WindowHost& window) {
    ScreenRect r = placement_state_lock();
    (void)window.set_position_logical(r.x, r.y);
    (void)window.set_size_logical(r.w, r.h);
    (void)window.set_always_on_top(true);
    (void)window.show();
    (void)window.set_focus();
}

// Only the size has a lower limit; the position is passed on as given, without a check against the
// monitors.
void wx_win_restore(WindowHost& window, int32_t x, int32_t y, uint32_t w, uint32_t h) {
    (void)window.set_size_logical(std::max<uint32_t>(w, kMinTool), std::max<uint32_t>(h, kMinTool));
    (void)window.set_position_logical(x, y);
}

void win_push_bottom(AppHost& app) {
    // Failures are ignored: the command never fails.
    if (auto main = app.window("main")) (void)main->lower();
}

}  // namespace hv
