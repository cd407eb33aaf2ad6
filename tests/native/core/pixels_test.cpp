/*
 * Checks the BGRA to grey conversion against a plain per-pixel formula, over several widths and
 * row paddings, then against pure colours.
 */
#include "core/pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Rows `stride` bytes apart with padding that must not be read as pixels.
TEST(BgraToGrey, WeightsAndStride) {
    struct Case {
        const char* name;
        uint32_t w, h, pad;
    } cases[] = {{"one pixel", 1, 1, 0}, {"odd width with padding", 7, 3, 12}, {"wide row", 33, 2, 4}};
    for (const auto& c : cases) {
        const size_t stride = size_t(c.w) * 4 + c.pad;
        // Padding keeps the 0xEE fill, so reading it as a pixel would change the result.
        std::vector<uint8_t> px(stride * c.h, 0xEE);
        std::vector<uint8_t> want;
        for (uint32_t y = 0; y < c.h; ++y)
            for (uint32_t x = 0; x < c.w; ++x) {
                uint8_t* p = px.data() + y * stride + x * 4;
                p[0] = uint8_t(x * 37 + y), p[1] = uint8_t(x * 11 + 90), p[2] = uint8_t(255 - x * 5), p[3] = 7;
                want.push_back(uint8_t((299u * p[2] + 587u * p[1] + 114u * p[0]) / 1000u));
            }
        std::vector<uint8_t> got(size_t(c.w) * c.h);
        hv::bgra_to_grey(px.data(), stride, c.w, c.h, got.data());
        EXPECT_EQ(got, want) << c.name;
    }
    // Pure primaries: the weights themselves (white is 255, not 254).
    const uint8_t bgra[] = {255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 255, 255, 255, 0};
    uint8_t g[4];
    hv::bgra_to_grey(bgra, sizeof bgra, 4, 1, g);
    // 114 * 255 / 1000 is 29.07, 587 gives 149.685 and 299 gives 76.245, each cut to a whole
    // number. The fourth byte has no effect.
    EXPECT_EQ(std::vector<uint8_t>(g, g + 4), (std::vector<uint8_t>{29, 149, 76, 255}));
}

}  // namespace
