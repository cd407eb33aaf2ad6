// The desktop's pointer as the scroll step drives it: read and move the cursor,
// turn the wheel one notch toward the user, and bring the top-level window under
// a point to the foreground. All coordinates are physical pixels of the virtual
// screen (on X11 the root window's).
//
// What it leaves to others: how far to scroll and when (longshot/scroll), reading
// the pointer for the drag follower (platform/pointer.h).
//
// Implementations may be called from any thread at once: the event loop runs the
// scroll commands and the long-screenshot pool runs its own steps.
#pragma once

#include <cstdint>
#include <memory>

#include "core/geometry.h"
#include "core/result.h"

namespace hv::platform {

class DesktopInput {
public:
    virtual ~DesktopInput() = default;

    // Where the cursor is; an error when it cannot be read (no display, the
    // pointer on another screen).
    virtual Result<PhysPoint> cursor() = 0;

    // Moves the cursor to (x, y).
    virtual Status set_cursor(int32_t x, int32_t y) = 0;

    // One wheel notch toward the user (the content scrolls down), at the cursor.
    // An error when the desktop refused the synthetic input.
    virtual Status wheel_notch_down() = 0;

    // Activates the top-level window under (x, y): true when there was one (the
    // request was made; whether the desktop honoured it is not known), false when
    // only the desktop background is there.
    virtual Result<bool> activate_window_at(int32_t x, int32_t y) = 0;
};

// The process-wide input of the running desktop (X11 with XTest), unless a test
// has put another in place. The caller of `set_desktop_input` keeps the object
// alive while it is set; nullptr goes back to the desktop's own. Returns the
// previous one.
DesktopInput& desktop_input();
DesktopInput* set_desktop_input(DesktopInput* input);

// An input with a connection of its own to `display` ("" = $DISPLAY). Never null;
// a display that cannot be opened gives an input whose calls all fail.
std::unique_ptr<DesktopInput> open_x11_input(const char* display = "");

}  // namespace hv::platform
