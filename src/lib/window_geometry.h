// Saving the main window's geometry and the long-screenshot tool window's position
// into "setting.json", and giving the main window back its maximised state.
//
// Everything runs on the event-loop thread. Window queries that fail give their
// defaults (false, 0, scale 1.0); failed window operations and failed writes of
// "setting.json" are ignored. The window-event handler decides when to save; this
// module only knows how.
#pragma once

#include "lib/app_host.h"

namespace hv {

// Saves `window`'s outer geometry (physical px) as `main_window` when its label is
// "main"; a maximised window, or one covering 90 % of the monitor, is stored with
// its last normal geometry and `maximized` true; a minimised window parked far off
// screen keeps its last normal position. Anything else: nothing.
void save_main_window_state(AppHost& app, WindowHost& window);

// Stores the window's outer position (logical px) as `capshoot`; nothing when the
// position query fails.
void save_tool_window_position(AppHost& app, WindowHost& window);

// True when the window's logical outer width is at least 90 % of the monitor width:
// such a spread-out tool window does not overwrite its remembered position.
bool spans_monitor_width(WindowHost& window);

// Command bodies. `wx_win_save_pos` acts for "wx_capshoot" only.
void wx_win_save_pos(AppHost& app, WindowHost& window);
void wx_win_restore_main(AppHost& app);

// Whether the tray icon exists. Without one, closing the main window minimises it
// instead of hiding it, so the program never becomes unreachable. False until
// start-up reports a tray that was built.
void set_tray_available(bool available);
bool tray_available();

}  // namespace hv
