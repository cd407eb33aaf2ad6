/*
 * Turns BGRA frames into grey ones and measures how far two frames differ from a sparse sample,
 * checking sizes first so that one index fits both buffers.
 */
#include "longshot/grey_frame.h"

#include <algorithm>
#include <cstdlib>

#include "core/pixels.h"

namespace hv::longshot {

GreyFrame to_grey(const Frame& f) {
    GreyFrame g;
    g.width = f.width;
    g.height = f.height;
    const size_t n = size_t(f.width) * f.height;
    g.pixels.assign(n, 0);
    const size_t whole = std::min(n, f.bgra.size() / 4);
    // Must come before the divisions by the width. For 100 × 3 pixels and a 1000-byte buffer,
    // whole is 250: two full rows, then 50 pixels of the third.
    if (f.width == 0) return g;
    // Whole rows, then what a short buffer holds of the next one.
    const uint32_t rows = uint32_t(whole / f.width), rest = uint32_t(whole % f.width);
    bgra_to_grey(f.bgra.data(), f.stride(), f.width, rows, g.pixels.data());
    if (rest) bgra_to_grey(f.row(rows), f.stride(), rest, 1, g.pixels.data() + size_t(rows) * f.width);
    return g;
}

float mean_frame_diff(const Frame& a, const Frame& b) {
    if (a.width != b.width || a.height != b.height || a.bgra.size() != b.bgra.size() || a.bgra.size() < 4) return 255.0f;
    uint64_t sum = 0, count = 0;
    const size_t len = a.bgra.size();
    // A step of 64 bytes is 16 pixels, so 1600 bytes give 25 samples and 75 differences. The
    // length check above ensures at least one sample, so count is never 0.
    for (size_t i = 0; i + 4 <= len; i += 64, ++count)
        for (size_t c = 0; c < 3; ++c) sum += uint64_t(std::abs(int(a.bgra[i + c]) - int(b.bgra[i + c])));
    return static_cast<float>(double(sum) / double(3 * count));
}

float mean_grey_diff(const GreyFrame& a, const GreyFrame& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 255.0f;
    uint64_t sum = 0, count = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 16, ++count) sum += uint64_t(std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    return static_cast<float>(double(sum) / double(count));
}

}  // namespace hv::longshot
