// A watch on the whole desktop's keyboard for the Esc key, whichever application
// has the focus. It only observes: every key, Esc included, still reaches the
// focused application.
//
// On X11 it reads XInput2 raw key events on the root window, which the server
// sends to any client that asks, beside (not instead of) the normal delivery.
// The filter that decides what counts as an Esc press is a pure class of its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/result.h"

namespace hv::platform {

// Keysyms the filter knows (X11 values).
inline constexpr uint32_t kKeysymEscape = 0xff1b;
inline constexpr uint32_t kKeysymAltL = 0xffe9, kKeysymAltR = 0xffea, kKeysymMetaL = 0xffe7, kKeysymMetaR = 0xffe8;

// Counts an Esc key-down, including each auto-repeat, unless an Alt key is held
// (Alt+Esc is a system key: the window manager's, not ours). Releases never count.
class EscFilter {
public:
    bool on_key(uint32_t keysym, bool press);

private:
    uint32_t m_alt_down = 0;  // bit per Alt/Meta key held
};

class EscWatch {
public:
    virtual ~EscWatch() = default;

    // Calls `on_esc` on the calling thread for every Esc press until stop() is
    // called or the display goes away. Call once.
    virtual void run(const std::function<void()>& on_esc) = 0;

    // Makes run() return soon; any thread.
    virtual void stop() = 0;
};

// Connects to `display` ("" = $DISPLAY) and asks for raw key events. Fails when
// the display cannot be opened or offers no XInput 2.
Result<std::unique_ptr<EscWatch>> open_esc_watch(const char* display = "");

}  // namespace hv::platform
