// Points, sizes and rectangles on the screen, in physical pixels (device pixels,
// virtual-screen coordinates), as the capture, OCR and long-screenshot code and
// the window interfaces exchange them.
#pragma once

#include <cstdint>

namespace hv {

struct PhysPoint {
    int32_t x = 0;
    int32_t y = 0;
};

struct PhysSize {
    uint32_t w = 0;
    uint32_t h = 0;
};

// A screen rectangle: top-left corner and size. Width and height are signed, as
// pages send them; the code that captures decides what a size of 0 or less means.
struct Region {
    int32_t x = 0, y = 0, w = 0, h = 0;
};

}  // namespace hv
