// Window events as the shell reports them to the native logic.
#pragma once

#include <cstdint>
#include <string>

#include "lib/app_host.h"

namespace hv {

struct WindowEvent {
    enum class Kind { Moved, Resized, CloseRequested, Focused, Blurred, Destroyed, ScaleChanged } kind;
    std::string label;
    int32_t x = 0, y = 0;  // Moved: outer position, physical
    uint32_t w = 0, h = 0; // Resized: inner size, physical
    bool focused = false;
};

// What the handler asks the shell to do with the event.
struct WindowEventOutcome {
    bool prevent_close = false;
};

WindowEventOutcome on_window_event(AppHost& app, const WindowEvent& ev);

}  // namespace hv
