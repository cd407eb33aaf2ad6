// The program's start: the context thread, `run`, the one-time setup step, the
// tray and `show_main_window`. All of it runs on the main thread except the build
// of the application context.
#pragma once

#include <functional>

#include "lib/app_config.h"
#include "lib/app_host.h"
#include "lib/command_table.h"
#include "lib/window_events.h"

namespace hv {

// What `run` hands the shell besides the context.
struct StartupHooks {
    std::function<void(AppHost&)> setup;  // once, when the configured windows exist
    CommandTable commands;
    std::function<WindowEventOutcome(AppHost&, const WindowEvent&)> on_window_event;
};

// Runs the event loop; returns the exit code.
using ShellEntry = int (*)(const AppContext& ctx, StartupHooks& hooks);

AppContext build_app_context();

// Builds the context on a named thread with an 8 MiB stack and waits for it; ends
// the process (code 101) when the build fails inside the thread.
AppContext build_context_on_thread();

// Builds and runs the application; the return value is the process's exit code.
int run(ShellEntry shell);

void setup_app(AppHost& app);
void show_main_window(AppHost& app);
void on_tray_icon_event(AppHost& app, const TrayIconEvent& ev);
// The tray's items: "hv_open" shows the main window, "hv_quit" ends the program,
// "hv_region_ocr" and "hv_long_shot" send `kOpenToolEvent` to the main window
// with the tool's page selector ("snapshot", "capshoot").
void on_menu_event(AppHost& app, const std::string& id);
inline constexpr const char* kOpenToolEvent = "hv-open-tool";

}  // namespace hv
