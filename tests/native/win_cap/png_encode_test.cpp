// The PNG writer against libpng's decoder: every pixel comes back in RGBA order
// with its fourth byte unchanged, over sizes that include 1 × 1, odd widths and
// images larger than one compression call sees at once.
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <png.h>

#include <cstring>
#include <random>
#include <string>

#include "win_cap/base64.h"
#include "win_cap/png_encode.h"

namespace hv {
namespace {

struct Decoded {
    bool ok = false;
    // libpng's message when `ok` is false, for the assertion text.
    std::string why;
    uint32_t w = 0, h = 0;
    std::vector<uint8_t> rgba;
};

Decoded decode_with_libpng(const std::vector<uint8_t>& png) {
    Decoded d;
    png_image img;
    // libpng needs the structure zeroed and the version set before the read begins.
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, png.data(), png.size())) {
        d.why = img.message;
        return d;
    }
    // Reading the header fills in the file's own format; replacing it asks libpng to convert to
    // 8-bit RGBA. It has to come before PNG_IMAGE_SIZE, which computes the buffer size from the
    // format.
    img.format = PNG_FORMAT_RGBA;
    d.w = img.width;
    d.h = img.height;
    d.rgba.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, d.rgba.data(), 0, nullptr)) {
        d.why = img.message;
        return d;
    }
    d.ok = true;
    return d;
}

// Noise hardly compresses and Flat compresses very well, so the encoder meets both extremes.
enum class Fill { Noise, Flat, Gradient, ZeroAlpha };

Frame make_frame(uint32_t w, uint32_t h, Fill fill, uint32_t seed) {
    Frame f;
    f.width = w;
    f.height = h;
    f.bgra.resize(size_t(w) * h * 4);
    // A fixed seed gives the same frame on each run, so a failure can be repeated.
    std::mt19937 rng(seed);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            uint8_t* p = f.row(y) + size_t(x) * 4;
            switch (fill) {
                case Fill::Noise: for (int i = 0; i < 4; ++i) p[i] = uint8_t(rng()); break;
                case Fill::Flat: p[0] = 10, p[1] = 20, p[2] = 30, p[3] = 255; break;
                // The values wrap at 256: x = 300 gives a first byte of 44.
                case Fill::Gradient: p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = uint8_t(x + y), p[3] = uint8_t(255 - x); break;
                // The colours stay random under zero alpha, so an encoder that cleared or
                // premultiplied invisible pixels would fail.
                case Fill::ZeroAlpha: p[0] = uint8_t(rng()), p[1] = uint8_t(rng()), p[2] = uint8_t(rng()), p[3] = 0; break;
            }
        }
    return f;
}

struct RoundTripCase {
    const char* name;
    uint32_t w, h;
    Fill fill;
};

class PngRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(PngRoundTrip, LibpngDecodesTheSamePixels) {
    const auto& c = GetParam();
    // The seed comes from the size, so 33 × 17 uses 261344 each time.
    Frame f = make_frame(c.w, c.h, c.fill, c.w * 7919 + c.h);
    auto png = encode_png(f);
    ASSERT_TRUE(png) << png.error_text();
    Decoded d = decode_with_libpng(*png);
    ASSERT_TRUE(d.ok) << d.why;
    ASSERT_EQ(d.w, c.w);
    ASSERT_EQ(d.h, c.h);
    for (size_t i = 0; i < size_t(c.w) * c.h; ++i) {
        const uint8_t* s = f.bgra.data() + i * 4;
        const uint8_t* o = d.rgba.data() + i * 4;
        // ASSERT stops at the first wrong pixel; tall_shot alone has 2'403'801 of them to report
        // otherwise.
        ASSERT_TRUE(o[0] == s[2] && o[1] == s[1] && o[2] == s[0] && o[3] == s[3])
            << "pixel " << i << " (x " << i % c.w << ", y " << i / c.w << "): got rgba " << int(o[0]) << ","
            << int(o[1]) << "," << int(o[2]) << "," << int(o[3]) << " want " << int(s[2]) << "," << int(s[1])
            << "," << int(s[0]) << "," << int(s[3]);
    }
}

// The row names become part of the test names, so they must be unique and use just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PngRoundTrip,
    testing::Values(RoundTripCase{"one_pixel", 1, 1, Fill::Noise}, RoundTripCase{"one_row_odd", 7, 1, Fill::Noise},
                    RoundTripCase{"one_column", 1, 9, Fill::Gradient}, RoundTripCase{"odd_noise", 33, 17, Fill::Noise},
                    RoundTripCase{"odd_gradient", 301, 199, Fill::Gradient},
                    RoundTripCase{"flat", 640, 480, Fill::Flat},
                    RoundTripCase{"alpha_zero_kept", 13, 5, Fill::ZeroAlpha},
                    RoundTripCase{"tall_shot", 801, 3001, Fill::Gradient},
                    RoundTripCase{"tall_noise", 257, 4099, Fill::Noise}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PngEncode, ColourOrderOfOnePixel) {
    Frame f{1, 1, {10, 20, 30, 40}};
    auto png = encode_png(f);
    ASSERT_TRUE(png) << png.error_text();
    Decoded d = decode_with_libpng(*png);
    ASSERT_TRUE(d.ok) << d.why;
    EXPECT_EQ(d.rgba, (std::vector<uint8_t>{30, 20, 10, 40}));
}

// Signature, IHDR (8-bit RGBA, no interlace), IDAT..., IEND and nothing else.
TEST(PngEncode, ChunksAreHeaderDataAndEndOnly) {
    auto png = encode_png(make_frame(50, 20, Fill::Noise, 1));
    ASSERT_TRUE(png) << png.error_text();
    const auto& b = *png;
    ASSERT_GE(b.size(), 8u);
    EXPECT_EQ(0, std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8));
    std::vector<std::string> types;
    size_t at = 8;
    // 12 bytes is the smallest possible chunk, one without data, so the length and type can be
    // read inside the buffer.
    while (at + 12 <= b.size()) {
        uint32_t len = uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
        std::string type(reinterpret_cast<const char*>(&b[at + 4]), 4);
        if (type == "IHDR") {
            const uint8_t* d = &b[at + 8];
            // Width 50 and height 20 as big-endian words, then bit depth 8, colour type 6 and
            // zeros for compression, filter and interlace.
            EXPECT_EQ(std::vector<uint8_t>(d, d + 13),
                      (std::vector<uint8_t>{0, 0, 0, 50, 0, 0, 0, 20, 8, 6, 0, 0, 0}));
        }
        // Neighbouring chunks of one type count once, so the encoder may split the image data into
        // as many IDAT chunks as it likes. An IDAT after another type would still add an entry.
        if (types.empty() || types.back() != type) types.push_back(type);
        at += 12 + len;
    }
    // Equality means that the last chunk ends exactly at the end of the file, with no trailing
    // bytes.
    EXPECT_EQ(at, b.size());
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
}

// Every row is Sub-filtered, and the image data is one zlib stream that a strict
// inflater accepts, also when it was compressed in several pieces.
TEST(PngEncode, EveryRowUsesTheSubFilter) {
    // 3 × 2 is 26 raw bytes, while 800 × 3000 is 9'603'000.
    for (auto [w, h] : {std::pair<uint32_t, uint32_t>{3, 2}, {800, 3000}}) {
        auto png = encode_png(make_frame(w, h, Fill::Gradient, 5));
        ASSERT_TRUE(png) << png.error_text();
        std::vector<uint8_t> z;
        for (size_t at = 8; at + 12 <= png->size();) {
            const uint8_t* c = png->data() + at;
            uint32_t len = uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | c[3];
            // The zlib stream runs on across chunk borders, so the IDAT data must be joined before
            // it is inflated.
            if (std::memcmp(c + 4, "IDAT", 4) == 0) z.insert(z.end(), c + 8, c + 8 + len);
            at += 12 + len;
        }
        std::vector<uint8_t> raw(size_t(h) * (size_t(w) * 4 + 1));
        auto* d = libdeflate_alloc_decompressor();
        // With a null size pointer libdeflate succeeds only if the output fills `raw` exactly, so
        // this also checks the number of rows and their length.
        auto r = libdeflate_zlib_decompress(d, z.data(), z.size(), raw.data(), raw.size(), nullptr);
        libdeflate_free_decompressor(d);
        ASSERT_EQ(r, LIBDEFLATE_SUCCESS) << w << "x" << h;
        // The filter byte leads its row: with w = 3 a row takes 13 bytes, so the filter bytes are
        // at 0 and 13. The value 1 means Sub.
        for (uint32_t y = 0; y < h; ++y) ASSERT_EQ(raw[size_t(y) * (size_t(w) * 4 + 1)], 1) << "row " << y;
    }
}

// 2 × 2 pixels need 16 bytes, so 15 is one short and 20 is a whole pixel too many. The 0x80000000
// row also has an empty buffer, so its prefix shows that the size is checked before the data.
TEST(PngEncode, Failures) {
    struct Case {
        const char* name;
        Frame f;
        std::string want_prefix;
    } cases[] = {
        {"zero_width", Frame{0, 5, {}}, "PNG 写头失败: "},
        {"zero_height", Frame{5, 0, {}}, "PNG 写头失败: "},
        {"beyond_png_range", Frame{0x80000000u, 1, {}}, "PNG 写头失败: "},
        {"short_buffer", Frame{2, 2, std::vector<uint8_t>(15)}, "PNG 写数据失败: "},
        {"long_buffer", Frame{2, 2, std::vector<uint8_t>(20)}, "PNG 写数据失败: "},
    };
    for (const auto& c : cases) {
        // Going through the base64 wrapper shows that it hands on the encoder's errors.
        auto r = encode_png_b64(c.f);
        ASSERT_FALSE(r) << c.name;
        EXPECT_EQ(r.error_text().rfind(c.want_prefix, 0), 0u) << c.name << ": " << r.error_text();
        EXPECT_GT(r.error_text().size(), c.want_prefix.size()) << c.name << ": a reason follows the prefix";
    }
}

// Bytes past the last whole pixel are ignored, as the rows are walked by pixels.
TEST(PngEncode, TrailingPartialPixelIgnored) {
    // Six bytes are one pixel and half of the next; a whole surplus pixel is refused, as
    // long_buffer shows.
    Frame f{1, 1, {1, 2, 3, 4, 99, 99}};
    auto png = encode_png(f);
    ASSERT_TRUE(png) << png.error_text();
    Decoded d = decode_with_libpng(*png);
    ASSERT_TRUE(d.ok) << d.why;
    EXPECT_EQ(d.rgba, (std::vector<uint8_t>{3, 2, 1, 4}));
}

TEST(PngEncode, Base64IsTheFileItself) {
    Frame f = make_frame(9, 4, Fill::Noise, 3);
    auto png = encode_png(f);
    auto b64 = encode_png_b64(f);
    ASSERT_TRUE(png && b64);
    EXPECT_EQ(b64->size() % 4, 0u);
    // base64_decode skips whitespace, so the comparison below would not notice line breaks.
    EXPECT_EQ(b64->find_first_of("\r\n"), std::string::npos);
    // The file is encoded twice, so this also relies on equal frames giving identical bytes.
    EXPECT_EQ(base64_decode(*b64), *png);
}

}  // namespace
}  // namespace hv
