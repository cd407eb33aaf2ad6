// Pixel arithmetic shared by placement, geometry and the image kernels.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace hv {

// Rounds half away from zero, clamps to the signed 32-bit range, NaN gives 0.
inline int32_t round_to_i32(double v) {
    if (std::isnan(v)) return 0;
    double r = std::round(v);
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

// BT.601 luma of `h` rows of `w` BGRA pixels, `stride` bytes apart, into `out`
// (w bytes a row, no padding): grey = (299 R + 587 G + 114 B) / 1000, integer
// division, alpha plays no part. Inline, so the OCR engine module loaded at run
// time has it without linking a library of ours.
inline void bgra_to_grey(const uint8_t* bgra, size_t stride, uint32_t w, uint32_t h, uint8_t* out) {
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* p = bgra + size_t(y) * stride;
        uint8_t* o = out + size_t(y) * w;
        for (uint32_t x = 0; x < w; ++x, p += 4) o[x] = uint8_t((299u * p[2] + 587u * p[1] + 114u * p[0]) / 1000u);
    }
}

}  // namespace hv
