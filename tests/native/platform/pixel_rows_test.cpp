// The fast row conversion against its scalar reference, byte for byte, over the
// layouts an X server may use, odd widths (around the vector widths) and strides
// with padding. The reference itself is pinned by a few hand-made pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/pixel_rows.h"

namespace hv::platform {
namespace {

struct LayoutCase {
    const char* name;
    PixelLayout lay;
};

const LayoutCase kLayouts[] = {
    {"bgrx32", {32, 32, false, 0xFF0000, 0xFF00, 0xFF}},
    {"bgrx32_msb", {32, 32, true, 0xFF0000, 0xFF00, 0xFF}},
    {"rgbx32", {32, 32, false, 0xFF, 0xFF00, 0xFF0000}},
    {"depth30", {32, 32, false, 0x3FF00000, 0xFFC00, 0x3FF}},
    {"bgr24", {24, 32, false, 0xFF0000, 0xFF00, 0xFF}},
    {"bgr24_msb", {24, 32, true, 0xFF0000, 0xFF00, 0xFF}},
    {"rgb565", {16, 32, false, 0xF800, 0x7E0, 0x1F}},
    {"rgb565_msb", {16, 32, true, 0xF800, 0x7E0, 0x1F}},
    {"rgb555", {16, 16, false, 0x7C00, 0x3E0, 0x1F}},
    {"wide_red", {32, 32, false, 0xFFFF0000, 0xFF00, 0xFF}},  // a 16-bit field: the reference path
};

class PixelRows : public testing::TestWithParam<LayoutCase> {};

TEST_P(PixelRows, FastEqualsScalarForOddWidthsAndStrides) {
    const PixelLayout& lay = GetParam().lay;
    std::mt19937 rng(7);
    for (uint32_t w : {1u, 3u, 4u, 5u, 15u, 16u, 17u, 33u, 201u}) {
        for (size_t extra : {size_t(0), size_t(3), size_t(64)}) {
            const uint32_t rows = 5;
            const size_t src_stride = lay.stride(w) + extra;
            const size_t dst_stride = size_t(w) * 4 + extra;
            std::vector<uint8_t> src(src_stride * rows);
            for (auto& b : src) b = uint8_t(rng());
            std::vector<uint8_t> fast(dst_stride * rows, 0xAB), ref(dst_stride * rows, 0xAB);
            convert_rows(lay, src.data(), src_stride, w, rows, fast.data(), dst_stride);
            convert_rows_scalar(lay, src.data(), src_stride, w, rows, ref.data(), dst_stride);
            ASSERT_EQ(fast, ref) << "width " << w << ", padding " << extra;  // padding bytes untouched as well
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PixelRows, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

struct PixelCase {
    const char* name;
    PixelLayout lay;
    std::vector<uint8_t> src;  // one server pixel
    uint8_t b, g, r;
};

TEST(PixelRowsScalar, ReadsEachChannelFromItsMask) {
    const PixelCase cases[] = {
        {"bgrx32", {32, 32, false, 0xFF0000, 0xFF00, 0xFF}, {0x10, 0x20, 0x30, 0x00}, 0x10, 0x20, 0x30},
        {"bgrx32_msb", {32, 32, true, 0xFF0000, 0xFF00, 0xFF}, {0x00, 0x30, 0x20, 0x10}, 0x10, 0x20, 0x30},
        {"bgr24", {24, 32, false, 0xFF0000, 0xFF00, 0xFF}, {0x01, 0x02, 0x03}, 0x01, 0x02, 0x03},
        // 565 white and a pure full-scale green: the fields scale to 255.
        {"rgb565_white", {16, 32, false, 0xF800, 0x7E0, 0x1F}, {0xFF, 0xFF}, 255, 255, 255},
        {"rgb565_green", {16, 32, false, 0xF800, 0x7E0, 0x1F}, {0xE0, 0x07}, 0, 255, 0},
        // 10-bit red at half scale: 512 of 1023 rounds to 128.
        {"depth30_red", {32, 32, false, 0x3FF00000, 0xFFC00, 0x3FF}, {0x00, 0x00, 0x00, 0x20}, 0, 0, 128},
    };
    for (const PixelCase& c : cases) {
        uint8_t out[4] = {};
        convert_rows_scalar(c.lay, c.src.data(), c.src.size(), 1, 1, out, 4);
        EXPECT_EQ(out[0], c.b) << c.name;
        EXPECT_EQ(out[1], c.g) << c.name;
        EXPECT_EQ(out[2], c.r) << c.name;
        EXPECT_EQ(out[3], 255) << c.name;
    }
}

}  // namespace
}  // namespace hv::platform
