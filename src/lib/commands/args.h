// Argument shapes that several features' commands share. A shape used by one
// feature only is declared beside its command, in that feature's file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/result.h"
#include "lib/command_table.h"

namespace hv::cmd {

// x, y, w, h in physical screen pixels.
struct RegionArgs {
    int32_t x, y, w, h;
    static RegionArgs read(ArgReader& r) { return {r.integer("x"), r.integer("y"), r.integer("w"), r.integer("h")}; }
};

struct PathArgs {
    std::string path;
    static PathArgs read(ArgReader& r) { return {r.text("path")}; }
};

// Pixels one call may make the event-loop thread capture, or decode from the
// page's frames. Each frame has its own cap; these bound a call's total, so a
// 12000 × 10000 region or three 120 Mpx frames are refused before any work
// instead of freezing every window. A capture: more than any desktop of today
// (8K is 33 Mpx); frames: a 120-frame long shot of a 1280 × 1300 chat area.
inline constexpr uint64_t kCapturePixelBudget = 64'000'000;
inline constexpr uint64_t kFramesPixelBudget = 200'000'000;

// "图像过大: " + the count and the budget, when `pixels` exceeds `budget`.
Status check_pixel_budget(uint64_t pixels, uint64_t budget);

// The budget for one capture of `r`. A region larger than any capture can hold
// is left to the capture, which refuses it with its own text.
Status check_capture_budget(const Region& r);

// The pixels the PNG frames (base64, as the pages send them) declare in their
// headers; a frame whose header cannot be read counts 0 (its decoder reports it).
uint64_t png_frames_pixels(const std::vector<std::string>& frames_b64);

}  // namespace hv::cmd
