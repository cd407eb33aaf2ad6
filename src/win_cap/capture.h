// Screen capture of a rectangle of the virtual desktop (physical pixels).
#pragma once

#include <cstdint>

#include "lib/result.h"
#include "win_cap/frame.h"

namespace hv {

// Captures x, y, w, h of the screen into an opaque BGRA frame. Fails with
// "取桌面 DC 失败" (no display), "截图区域尺寸为 0" (empty rectangle),
// "创建兼容位图失败" (no memory for the image) or "GetDIBits 读取位图失败"
// (reading the pixels failed).
Result<Frame> capture_region(int32_t x, int32_t y, int32_t w, int32_t h);

// The whole virtual desktop (all monitors) and its origin.
struct VirtualDesktop {
    int32_t x = 0, y = 0;
    uint32_t w = 0, h = 0;
};
Result<VirtualDesktop> virtual_desktop();

}  // namespace hv
