// The screen as a source of pixels: copies of screen rectangles, the monitors and
// the virtual desktop, all in physical pixels of the desktop's own coordinates
// (on X11 the root window's, whose origin is the top-left of the whole desktop).
//
// What it leaves to others: frames, the choice of rectangle, encoding (win_cap).
// Every failure comes back as an error value; a lost display is reported, never
// fatal, and the next call tries to connect again.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/result.h"

namespace hv::platform {

// A rectangle of the desktop in physical pixels.
struct ScreenRect {
    int32_t x = 0, y = 0;
    uint32_t w = 0, h = 0;
};

class ScreenSource {
public:
    virtual ~ScreenSource() = default;

    // Copies the w × h rectangle at (x, y) into `out` (w * h * 4 bytes, rows top-down,
    // no gaps): blue, green, red, then 255 as the fourth byte. Parts of the rectangle
    // outside the desktop come out opaque black. w and h are > 0 and the caller owns
    // `out`. Safe to call from any thread.
    virtual Status grab(int32_t x, int32_t y, uint32_t w, uint32_t h, uint8_t* out) = 0;

    // The bounding box of all monitors (the whole desktop).
    virtual Result<ScreenRect> virtual_desktop() = 0;

    // The primary monitor; nullopt when the desktop names none and has no monitor.
    virtual Result<std::optional<ScreenRect>> primary_monitor() = 0;
};

// Texts of the failures of `grab`, shared by every source.
inline constexpr const char* kNoDisplayText = "取桌面 DC 失败";
inline constexpr const char* kNoBufferText = "创建兼容位图失败";
inline constexpr const char* kReadFailedText = "GetDIBits 读取位图失败";

// The process-wide source for the running desktop (X11 on Linux). It connects on
// first use and keeps its connection; lives until the process ends.
ScreenSource& system_screen();

// A source with a connection of its own to `display` ("" = $DISPLAY); for tests
// and benchmarks that must not share the process-wide one. `use_shm` false reads
// with plain GetImage only (the path taken when the server offers no MIT-SHM).
// Never null; a display that cannot be opened gives a source whose calls fail
// with kNoDisplayText.
std::unique_ptr<ScreenSource> open_x11_screen(const char* display = "", bool use_shm = true);

}  // namespace hv::platform
