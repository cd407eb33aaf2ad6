// Frame: a captured image as plain memory. Rows top-down, 4 bytes per pixel in
// blue, green, red, alpha order, no row padding (stride = width * 4).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/geometry.h"  // Region: where a frame was taken

namespace hv {

struct Frame {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> bgra;  // width * height * 4 bytes

    size_t stride() const { return static_cast<size_t>(width) * 4; }
    const uint8_t* row(uint32_t y) const { return bgra.data() + y * stride(); }
    uint8_t* row(uint32_t y) { return bgra.data() + y * stride(); }
    bool empty() const { return width == 0 || height == 0; }
};

}  // namespace hv
