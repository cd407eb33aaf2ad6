// Placement of tool windows and the size queries the pages make: a tool window beside
// the main window or beside a screen rectangle, spread over the primary monitor and
// back, the main window pushed behind the others, and the main window's rectangle.
//
// The monitor comes from `PlacementState` (recorded once at start-up, logical px);
// the remembered position of "wx_capshoot" comes from "setting.json". Everything
// runs on the event-loop thread. Failed window operations are skipped silently;
// failed queries fall back to the defaults each function states.
//
// Units: logical px unless a name says physical; integer conversions round half away
// from zero (or truncate, where stated) and clamp to the signed 32-bit range.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "lib/app_host.h"
#include "core/result.h"

namespace hv {

// The primary monitor's rectangle, logical px.
struct ScreenRect {
    int32_t x = 0, y = 0, w = 0, h = 0;
};

// `PlacementState` as the placement code reads it: 0, 0, 1920, 1080 while unknown.
ScreenRect placement_state_lock();

// The window's scale factor; 1.0 when the query fails or answers nonsense (zero,
// negative, not finite), so that no division here ever goes wrong.
double window_scale(WindowHost& w);

struct MainWindowRect {
    int32_t outer_w = 0, outer_h = 0, inner_w = 0, inner_h = 0, x = 0, y = 0;
    bool maximized = false;
    double scale = 1.0;
};
nlohmann::json to_json(const MainWindowRect& r);

struct ScreenSize {
    int32_t width = 1920, height = 1080;
};
nlohmann::json to_json(const ScreenSize& s);

// The main window's outer/inner size and outer position in logical px;
// "主窗口不存在" without a window labelled "main".
Result<MainWindowRect> win_main_rect(AppHost& app);

// The primary monitor's size in logical px, truncated; 1920 × 1080 without one.
ScreenSize wx_screen_size(AppHost& app);

// Sizes and places a tool window (w × h logical, kept within the monitor less 48 and
// no smaller than 200). Called from "main", it places "wx_capshoot" when that window
// exists. The remembered "wx_capshoot" position wins when it is visible on a monitor
// and `force` is false; otherwise `side` "left"/"right" puts the window at that edge
// and anything else centres it, a little above the middle. Shows the window.
void place_tool_window(AppHost& app, WindowHost& window, uint32_t w, uint32_t h,
                       const std::optional<std::string>& side, bool force);

// Places `window` (w × h logical) next to a screen rectangle given in physical px:
// right of it when there is room, else left of it, else right-aligned inside the
// monitor; shows and focuses the window.
void place_beside(WindowHost& window, int32_t rx, int32_t ry, int32_t rw, uint32_t w, uint32_t h);

// Spreads the window over the primary monitor, always on top, shown and focused.
void wx_win_fullscreen(WindowHost& window);

// Gives the window back a geometry the page remembered (size at least 200 × 200).
void wx_win_restore(WindowHost& window, int32_t x, int32_t y, uint32_t w, uint32_t h);

// Puts the main window behind every other window, without activating anything.
void win_push_bottom(AppHost& app);

}  // namespace hv
