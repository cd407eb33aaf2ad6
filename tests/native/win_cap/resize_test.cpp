// Nearest-neighbour resize against a reference written from the rule itself:
// output (c, r) takes source (trunc(c ÷ scale), trunc(r ÷ scale)), clamped, with
// the scale and the quotients in single precision.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "win_cap/png_encode.h"

namespace hv {
namespace {

// Each pixel names its own position, so a wrong source pixel shows where it came from.
Frame numbered(uint32_t w, uint32_t h) {
    Frame f{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            uint8_t* p = f.row(y) + size_t(x) * 4;
            p[0] = uint8_t(x), p[1] = uint8_t(x >> 8), p[2] = uint8_t(y), p[3] = uint8_t(y >> 8);
        }
    return f;
}

struct Case {
    const char* name;
    uint32_t w, h, target;
    uint32_t want_w, want_h;
};

class Resize : public testing::TestWithParam<Case> {};

TEST_P(Resize, SizeAndSourcePixels) {
    const Case& c = GetParam();
    Frame in = numbered(c.w, c.h);
    Frame out = resize_to_width(in, c.target);
    ASSERT_EQ(out.width, c.want_w);
    ASSERT_EQ(out.height, c.want_h);
    ASSERT_EQ(out.bgra.size(), size_t(c.want_w) * c.want_h * 4);
    if (c.target == 0 || c.target == c.w || c.w == 0) {
        EXPECT_EQ(out.bgra, in.bgra);
        return;
    }
    const float scale = float(c.target) / float(c.w);
    for (uint32_t r = 0; r < out.height; ++r)
        for (uint32_t col = 0; col < out.width; ++col) {
            uint32_t sx = std::min(uint32_t(float(col) / scale), c.w - 1);
            uint32_t sy = std::min(uint32_t(float(r) / scale), c.h - 1);
            const uint8_t* got = out.row(r) + size_t(col) * 4;
            const uint8_t* want = in.row(sy) + size_t(sx) * 4;
            ASSERT_EQ(0, std::memcmp(got, want, 4)) << "output (" << col << ", " << r << ") should come from (" << sx
                                                   << ", " << sy << ")";
        }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Resize,
    testing::Values(Case{"monitor_to_900", 1920, 1080, 900, 900, 506},  // 1080 × 0.46875 = 506.25
                    Case{"height_never_below_one", 1000, 1, 10, 10, 1},
                    Case{"enlarge_2x2_to_4", 2, 2, 4, 4, 4},
                    Case{"half_rounds_away_from_zero", 4, 5, 2, 2, 3},  // 2.5 → 3
                    Case{"odd_shrink", 333, 77, 100, 100, 23},
                    Case{"target_zero_copies", 5, 3, 0, 5, 3},
                    Case{"same_width_copies", 5, 3, 5, 5, 3},
                    Case{"width_zero_copies", 0, 3, 8, 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Resize, EnlargeRepeatsEachPixelInABlock) {
    Frame in{2, 2, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4}};
    Frame out = resize_to_width(in, 4);
    const uint8_t want[4][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x) EXPECT_EQ(out.row(y)[x * 4], want[y][x]) << x << "," << y;
}

// A frame that claims rows it does not hold gives a blank frame, not a read past its end.
TEST(Resize, InconsistentFrameGivesBlankOutput) {
    Frame in{4, 0, {}};
    Frame out = resize_to_width(in, 2);
    EXPECT_EQ(out.width, 2u);
    EXPECT_EQ(out.height, 1u);
    EXPECT_EQ(out.bgra, std::vector<uint8_t>(8, 0));
}

}  // namespace
}  // namespace hv
