// Wheel scrolling over a screen region, and the adaptive scroll step of the long
// screenshot: learn once per process how far one wheel notch moves the picture,
// aim at a distance that leaves 140 to 200 rows of the moving content in overlap
// with the previous frame, deduct what had already moved, measure, and top up once.
//
// Uses the screen (win_cap capture_region), the desktop input (platform/wheel.h),
// the settle wait and shift measurement, and the process-wide last-frame slot.
// Progress lines go to the stitch diagnostic log. Every call blocks its thread
// (fixed pauses of 60 ms around focusing, 14 ms per notch, the settle waits); the
// event loop runs the commands, the long-screenshot pool runs its own steps.
// Regions are physical screen pixels.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/geometry.h"
#include "core/result.h"

namespace hv::longshot {

// The calibrated distance of one wheel notch in hundredths of a pixel; 0 until the
// first calibration that measured a shift, never cleared afterwards (tests reset
// it). Relaxed atomic: a stale read only means one more calibration.
std::atomic<int32_t>& notch_px_x100();

// T: the distance one step aims at, m − clamp(m / 3, 140, 200) and at least 1,
// where m = h − fixed are the moving rows between the fixed bars (`fixed` counts
// at most half the region). Without bars, h − clamp(h / 3, 140, 200).
float scroll_target(int32_t h, uint32_t fixed = 0);

// The fixed bars (title bar and input box) that the last measured step found are
// remembered, with the region's size, for the next step's target. Tests start
// afresh with this.
void forget_fixed_bars();

// ⌊v⌋ as a signed 32-bit integer, saturated at the type's bounds.
int32_t floor_saturated(float v);

// Puts the cursor in the middle of the region and activates the window under it.
// Fails with "区域无效" for an empty region; the desktop's own failures are ignored.
Status focus_region(const Region& r);

// Turns the wheel `notches` notches toward the user: false, and nothing sent, when
// the cursor is not over the region (edges inclusive) or cannot be read; fails
// with "发送滚轮事件失败（可能被系统输入隔离拦截）" when an input is refused.
Result<bool> send_wheel(const Region& r, int32_t notches);

// One scroll step: true when the wheel was turned and the step completed, false
// when the cursor is not over the region (the stored frame is kept), or the texts
// "区域无效", the capture's failure during calibration, or send_wheel's failure.
// `wait_ms` bounds every settle wait of the step.
Result<bool> scroll_step(const Region& r, uint64_t wait_ms);

}  // namespace hv::longshot
