// The global Esc key hook: started once at setup, it runs for the rest of the
// process and sends "wx-esc-pressed" (null payload) to every window on each Esc
// key-down in any application (the key still reaches that application).
//
// Besides the event, each press advances a process-wide count, which work on
// other threads (the native long screenshot) compares to stop when Esc comes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "lib/app_host.h"
#include "core/result.h"
#include "platform/key_hook.h"

namespace hv {

inline constexpr const char* kEscPressedEvent = "wx-esc-pressed";

// Stores the application (the first store wins; later ones are dropped) and starts
// the hook on a detached thread of its own. A desktop without the means of a hook
// leaves the program without the Esc stop, quietly.
void start_esc_hook_thread(AppHost& app);

// The watch comes from an opener handed in: the desktop's own (platform's
// open_esc_watch) is set by the long-screenshot commands when the command table
// is built, before setup runs; tests hand in their own. Without one, no hook.
using EscWatchOpener = std::function<Result<std::unique_ptr<platform::EscWatch>>()>;
void set_esc_watch_opener(EscWatchOpener open);
void start_esc_hook_thread(AppHost& app, EscWatchOpener open);

// What the hook does for one Esc press: the count goes up, and the event goes to
// every window once an application is stored.
void on_esc_pressed();

// Esc presses seen since the process started.
uint64_t esc_press_count();

}  // namespace hv
