// decode_png over PNGs made here with libpng's simplified writer (every colour
// type), and over broken input: garbage, truncation before and inside the image
// data, and headers that declare more pixels than the bound allows.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <string>
#include <vector>

#include "win_cap/png_decode.h"

namespace hv {
namespace {

using Bytes = std::vector<uint8_t>;

// `px` must be laid out as `format` says, with rows packed tightly, since the row stride is passed
// as 0. The colormap arguments matter for palette formats alone.
Bytes write_png(uint32_t w, uint32_t h, uint32_t format, const void* px, const void* colormap = nullptr,
                uint32_t colormap_entries = 0) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = w;
    img.height = h;
    img.format = format;
    img.colormap_entries = colormap_entries;
    png_alloc_size_t size = 0;
    // The first call has no buffer and just computes the size; the second writes the file. The
    // first is a macro that takes the address of `img` and `size` itself.
    EXPECT_TRUE(png_image_write_get_memory_size(img, size, 0, px, 0, colormap));
    Bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&img, out.data(), &size, 0, px, 0, colormap));
    // The write stores the real length in `size`, so the buffer is cut to it and no stray bytes
    // follow the file.
    out.resize(size);
    return out;
}

// Bitwise form of the CRC-32 that PNG chunks carry.
uint32_t crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A copy of `png` whose header declares w × h, with a valid checksum.
Bytes with_declared_size(Bytes png, uint32_t w, uint32_t h) {
    // PNG integers are big-endian: 3000 is written as 00 00 0B B8.
    auto put = [&](size_t at, uint32_t v) {
        png[at] = uint8_t(v >> 24);
        png[at + 1] = uint8_t(v >> 16);
        png[at + 2] = uint8_t(v >> 8);
        png[at + 3] = uint8_t(v);
    };
    // The signature takes 8 bytes, the chunk length 4 and the type 4, so the width is at 16 and
    // the height at 20. The checksum follows the 13 data bytes at 29 and must be computed last,
    // because it covers both sizes.
    put(16, w);
    put(20, h);
    put(29, crc32(png.data() + 12, 17));  // over "IHDR" and its 13 data bytes
    return png;
}

// Offset of the first byte of the first IDAT chunk's data.
size_t idat_data_offset(const Bytes& png) {
    size_t at = 8;
    while (at + 8 <= png.size()) {
        uint32_t len = (uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) | (uint32_t(png[at + 2]) << 8) | png[at + 3];
        if (std::string(png.begin() + at + 4, png.begin() + at + 8) == "IDAT") return at + 8;
        // A chunk is length, type, data and checksum, so its full size is 12 bytes more than its
        // data.
        at += 12 + len;
    }
    return png.size();
}

// In pixels, not bytes: a declared 3000 × 3000 is 9 million and passes, while 2^20 × 2^20 is 2^40
// and does not.
constexpr uint64_t kBound = 120'000'000ull;

struct Case {
    std::string name;
    Bytes png;
    uint64_t max_pixels;
    // On success: width, height and the BGRA bytes; on failure: the text's prefix.
    uint32_t w = 0, h = 0;
    Bytes bgra;
    // Empty means that the row must succeed; the test picks its branch by this.
    std::string error_prefix;
};

std::vector<Case> cases() {
    const uint8_t rgba[] = {10, 20, 30, 128, 200, 100, 50, 255};  // 2 × 1
    const uint8_t rgb[] = {10, 20, 30, 1, 2, 3};
    const uint8_t grey[] = {77, 0};
    const uint8_t grey_alpha[] = {77, 9, 255, 200};
    const uint8_t palette[] = {40, 50, 60, 70, 80, 90};  // two RGB entries
    // The indices run backwards, so the second palette entry must come out first: 70, 80, 90
    // becomes 90, 80, 70, 255.
    const uint8_t indices[] = {1, 0};
    // The end points 0 and 65535 map to 0 and 255 whatever transfer curve is applied, so the
    // expected bytes do not depend on gamma.
    const uint16_t rgba16[] = {0, 0, 0, 65535, 65535, 65535, 65535, 65535};

    Bytes good = write_png(2, 1, PNG_FORMAT_RGBA, rgba);
    std::vector<uint8_t> big(64 * 64 * 4);
    // Varied bytes, as cut_inside_image_data needs more than 20 bytes of compressed data to cut
    // into.
    for (size_t i = 0; i < big.size(); ++i) big[i] = uint8_t(i * 131 + (i >> 7));
    Bytes tall = write_png(64, 64, PNG_FORMAT_RGBA, big.data());

    std::vector<Case> v;
    v.push_back({"rgba", good, kBound, 2, 1, {30, 20, 10, 128, 50, 100, 200, 255}, ""});
    v.push_back({"rgb_gets_opaque_alpha", write_png(2, 1, PNG_FORMAT_RGB, rgb), kBound, 2, 1, {30, 20, 10, 255, 3, 2, 1, 255}, ""});
    v.push_back({"grey", write_png(2, 1, PNG_FORMAT_GRAY, grey), kBound, 2, 1, {77, 77, 77, 255, 0, 0, 0, 255}, ""});
    v.push_back({"grey_alpha", write_png(2, 1, PNG_FORMAT_GA, grey_alpha), kBound, 2, 1, {77, 77, 77, 9, 255, 255, 255, 200}, ""});
    v.push_back({"palette", write_png(2, 1, PNG_FORMAT_RGB_COLORMAP, indices, palette, 2), kBound, 2, 1,
                 {90, 80, 70, 255, 60, 50, 40, 255}, ""});
    v.push_back({"rgba16_reduced_to_8_bits", write_png(2, 1, PNG_FORMAT_LINEAR_RGB_ALPHA, rgba16), kBound, 2, 1,
                 {0, 0, 0, 255, 255, 255, 255, 255}, ""});
    v.push_back({"empty", {}, kBound, 0, 0, {}, "PNG 解析失败: "});
    v.push_back({"garbage", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}, kBound, 0, 0, {}, "PNG 解析失败: "});
    // 33 bytes are the 8-byte signature and the complete 25-byte IHDR chunk, so the header is
    // intact and no image data follows.
    v.push_back({"cut_after_header", Bytes(tall.begin(), tall.begin() + 33), kBound, 0, 0, {}, "PNG 解析失败: "});
    size_t idat = idat_data_offset(tall);
    v.push_back({"cut_inside_image_data", Bytes(tall.begin(), tall.begin() + idat + 20), kBound, 0, 0, {}, "PNG 读帧失败: "});
    v.push_back({"huge_declared_size", with_declared_size(good, 1u << 20, 1u << 20), kBound, 0, 0, {}, "PNG 解析失败: "});
    v.push_back({"over_caller_bound", good, 1, 0, 0, {}, "PNG 解析失败: "});
    // A header that fits the bound but whose data is far too short for it.
    v.push_back({"declared_larger_than_data", with_declared_size(good, 3000, 3000), kBound, 0, 0, {}, "PNG 读帧失败: "});
    return v;
}

// googletest finds this by argument-dependent lookup, so a failing row is shown by its name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DecodePng : public testing::TestWithParam<Case> {};

TEST_P(DecodePng, Table) {
    const Case& c = GetParam();
    auto r = decode_png(c.png, c.max_pixels);
    if (c.error_prefix.empty()) {
        ASSERT_TRUE(r.ok()) << r.error_text();
        EXPECT_EQ(r->width, c.w);
        EXPECT_EQ(r->height, c.h);
        EXPECT_EQ(r->bgra, c.bgra);
    } else {
        ASSERT_FALSE(r.ok());
        // rfind with start 0 can match only at the beginning, which makes this a starts-with test.
        EXPECT_EQ(r.error_text().rfind(c.error_prefix, 0), 0u) << r.error_text();
        EXPECT_GT(r.error_text().size(), c.error_prefix.size()) << "the cause is missing";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DecodePng, testing::ValuesIn(cases()),
                         [](const auto& i) { return i.param.name; });

TEST(DecodePngRoundTrip, LargerImageComesBackExactly) {
    std::vector<uint8_t> rgba(300 * 7 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t((i * 7919) >> 3);
    // The bound is left out here, so this call also runs with decode_png's default.
    auto r = decode_png(write_png(300, 7, PNG_FORMAT_RGBA, rgba.data()));
    ASSERT_TRUE(r.ok()) << r.error_text();
    ASSERT_EQ(r->bgra.size(), rgba.size());
    // Red and blue trade places while green and alpha stay, hence i + 2 against i.
    for (size_t i = 0; i < rgba.size(); i += 4) {
        ASSERT_EQ(r->bgra[i], rgba[i + 2]) << i;
        ASSERT_EQ(r->bgra[i + 1], rgba[i + 1]) << i;
        ASSERT_EQ(r->bgra[i + 2], rgba[i]) << i;
        ASSERT_EQ(r->bgra[i + 3], rgba[i + 3]) << i;
    }
}

}  // namespace
}  // namespace hv
