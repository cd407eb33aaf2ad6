// The index of the native API: one line per feature. Each feature's file declares
// its commands, `t.add("name", body)`, with the args struct beside the body; the
// comment names the commands it adds. tests/native/commands checks the whole table
// against the names the pages call.
#pragma once

#include "lib/command_table.h"

namespace hv::cmd {

void register_settings(CommandTable& t);           // setting_get, setting_set
void register_desktop_services(CommandTable& t);   // credential_*, device_*, ws_*, agent_file_*, open_dir_in_explorer
void register_screen_capture(CommandTable& t);     // wx_capture_frame, wx_mask_*, wx_pick_get_snapshot
void register_ocr(CommandTable& t);                // wx_capture_region, wx_pick_* (the pick window)
void register_longshot(CommandTable& t);           // wx_stitch_*, wx_focus, wx_scroll, wx_long_shot
void register_windows(CommandTable& t);            // placement, geometry, drag
void register_upgrade(CommandTable& t);            // app_upgrade_*

// Every feature's commands in one table.
CommandTable build_command_table();

// Opens the credential store's session ahead of the pages' first read (event-loop thread).
void warm_up_credentials();

}  // namespace hv::cmd
