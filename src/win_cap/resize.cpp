// Nearest-neighbour scaling to a width. The arithmetic is single precision on
// purpose: which source row and column each output pixel takes must not change
// with the compiler's choice of wider intermediates.
#include <cmath>
#include <cstring>
#include <vector>

#include "win_cap/png_encode.h"

namespace hv {

Frame resize_to_width(const Frame& f, uint32_t width) {
    if (width == 0 || width == f.width || f.width == 0) return f;
    const float scale = float(width) / float(f.width);
    float nh = std::round(float(f.height) * scale);  // halves away from zero
    const uint32_t new_h = nh < 1.0f ? 1u : uint32_t(nh);

    Frame out;
    out.width = width;
    out.height = new_h;
    out.bgra.assign(size_t(width) * new_h * 4, 0);
    if (f.height == 0 || f.bgra.size() < size_t(f.width) * f.height * 4) return out;

    // Source column of each output column, computed once for all rows.
    std::vector<uint32_t> sx(width);
    for (uint32_t c = 0; c < width; ++c) {
        uint32_t s = uint32_t(float(c) / scale);
        sx[c] = s > f.width - 1 ? f.width - 1 : s;
    }
    for (uint32_t r = 0; r < new_h; ++r) {
        uint32_t sy = uint32_t(float(r) / scale);
        if (sy > f.height - 1) sy = f.height - 1;
        const uint8_t* src = f.row(sy);
        uint8_t* dst = out.row(r);
        for (uint32_t c = 0; c < width; ++c) std::memcpy(dst + size_t(c) * 4, src + size_t(sx[c]) * 4, 4);
    }
    return out;
}

}  // namespace hv
