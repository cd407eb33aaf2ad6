// Screen capture of a rectangle of the virtual desktop (physical pixels).
//
// The pixels come from a platform::ScreenSource: the system's screen unless a test
// has put another in place with set_screen_source. Captures keep no state of their
// own and may run on any thread at once (the source serialises its own access).
#pragma once

#include <cstdint>

#include "core/result.h"
#include "win_cap/frame.h"

namespace hv {

namespace platform {
class ScreenSource;
}

// The largest capture, in pixels (about 460 MiB of frame): a bound on what one bad
// rectangle may allocate. Larger rectangles fail with "创建兼容位图失败".
inline constexpr uint64_t kMaxCapturePixels = 120'000'000ull;

// Captures region `r` of the screen into an opaque BGRA frame of exactly w × h
// pixels; parts outside the desktop are opaque black. Fails with
// "截图区域尺寸为 0" (empty rectangle, nothing asked of the screen),
// "取桌面 DC 失败" (no display), "创建兼容位图失败" (too large, or no memory for the
// image) or "GetDIBits 读取位图失败" (reading the pixels failed).
Result<Frame> capture_region(const Region& r);
Result<Frame> capture_region(platform::ScreenSource& src, const Region& r);

// The whole virtual desktop (all monitors) and its origin.
struct VirtualDesktop {
    int32_t x = 0, y = 0;
    uint32_t w = 0, h = 0;
};
// Fails with "取虚拟桌面尺寸失败" when the desktop's size cannot be had or is 0.
Result<VirtualDesktop> virtual_desktop();

// A frame of the whole virtual desktop; the failures of virtual_desktop and then
// of capture_region, unchanged.
Result<Frame> capture_virtual_desktop();

// The source behind the calls above without a source argument. Replaces it (tests
// put a fake in place; nullptr goes back to the system's screen) and returns the
// previous one. The caller keeps ownership and keeps the source alive while set.
platform::ScreenSource* set_screen_source(platform::ScreenSource* src);
platform::ScreenSource& screen_source();

}  // namespace hv
