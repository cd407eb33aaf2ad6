// The grey form of a captured frame and the cheap sampled difference of two
// frames, used by the shift measurement, the settle wait and the stitch probe.
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <vector>

#include "win_cap/frame.h"

namespace hv::longshot {

// One byte per pixel, rows top-down, width × height bytes; 0 black, 255 white.
struct GreyFrame {
    std::vector<uint8_t> pixels;
    uint32_t width = 0;
    uint32_t height = 0;

    const uint8_t* row(uint32_t y) const { return pixels.data() + size_t(y) * width; }
};

// The BT.601 grey of core's bgra_to_grey. Pixels missing from a short buffer stay 0.
GreyFrame to_grey(const Frame& f);

// Mean absolute difference of blue, green and red over every 16th pixel of the
// buffers taken as one run; 0 for identical frames, 255.0 when the frames differ
// in size or buffer length or hold less than one pixel.
float mean_frame_diff(const Frame& a, const Frame& b);

// The same sampling over two grey frames (every 16th byte); 255.0 on a size or
// length mismatch or an empty buffer.
float mean_grey_diff(const GreyFrame& a, const GreyFrame& b);

}  // namespace hv::longshot
