// Frame decoding (texts of the bridge back to frames) and the stitch probe's
// report on a few pairs.
#include <gtest/gtest.h>
#include <png.h>

#include "longshot/frame_decode.h"
#include "longshot/stitch_probe.h"
#include "win_cap/base64.h"
#include "win_cap/png_encode.h"

namespace hv::longshot {
namespace {

// Builds small PNG texts and noise frames, then checks what the decoder and the stitch probe make
// of them. The table cases go through decode_frame_b64 one text at a time and expect either one
// exact pixel or an error that starts with a given prefix. The later tests encode frames with
// encode_png_b64 and pass lists of texts to decode_frames and stitch_probe, where one bad text
// fails the whole call. Hand-made frames can also go straight to probe_report, without the PNG
// step.
std::string b64_png(uint32_t w, uint32_t h, uint32_t format, const void* px, const void* colormap = nullptr, uint32_t entries = 0) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = w, img.height = h, img.format = format, img.colormap_entries = entries;
    png_alloc_size_t size = 0;
    // This libpng macro only computes the encoded size; it sizes the buffer and tells the real
    // write how much room it has.
    png_image_write_get_memory_size(img, size, 0, px, 0, colormap);
    std::vector<uint8_t> out(size);
    png_image_write_to_memory(&img, out.data(), &size, 0, px, 0, colormap);
    out.resize(size);
    return base64_encode(out);
}

struct Case {
    std::string name, text;
    std::string want_error;  // empty: decodes to the 1 × 1 pixel 30, 20, 10, 128
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::vector<Case> cases() {
    const uint8_t rgba[] = {10, 20, 30, 128}, rgb[] = {10, 20, 30}, grey[] = {7}, idx[] = {0}, pal[] = {1, 2, 3};
    const std::string good = b64_png(1, 1, PNG_FORMAT_RGBA, rgba);
    const std::string jpeg = base64_encode(std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1});
    // The case needs a PNG whose byte count is not a multiple of 3, otherwise there is no '=' to
    // strip and the text stays valid.
    std::string unpadded = good;
    while (!unpadded.empty() && unpadded.back() == '=') unpadded.pop_back();
    // In "QR==" the letters stand for 16 and 17 (010000 010001); one byte takes the first 8 bits,
    // so the leftover 0001 is not zero and strict decoding refuses it.
    return {
        {"plain", good, ""},
        {"white_space_around", " \t\r\n" + good + "\n\u3000", ""},
        {"line_break_inside", good.substr(0, 8) + "\n" + good.substr(8), "base64 解码失败: "},
        {"data_url_header", "data:image/png;base64," + good, "base64 解码失败: "},
        {"missing_padding", unpadded, "base64 解码失败: "},
        {"nonzero_unused_bits", "QR==", "base64 解码失败: "},
        {"jpeg", jpeg, "PNG 解析失败: "},
        {"empty", "  ", "PNG 解析失败: "},
        {"rgb", b64_png(1, 1, PNG_FORMAT_RGB, rgb), "不支持的 PNG 色彩类型: Rgb"},
        {"grey", b64_png(1, 1, PNG_FORMAT_GRAY, grey), "不支持的 PNG 色彩类型: Grayscale"},
        {"palette", b64_png(1, 1, PNG_FORMAT_RGB_COLORMAP, idx, pal, 1), "不支持的 PNG 色彩类型: Indexed"},
    };
}

class DecodeFrame : public testing::TestWithParam<Case> {};

TEST_P(DecodeFrame, Table) {
    const Case& c = GetParam();
    auto r = decode_frame_b64(c.text);
    if (c.want_error.empty()) {
        ASSERT_TRUE(r.ok()) << r.error_text();
        EXPECT_EQ(r->width, 1u);
        // Red and blue swap places, but colour is not multiplied by alpha: 30 at alpha 128 stays
        // 30.
        EXPECT_EQ(r->bgra, (std::vector<uint8_t>{30, 20, 10, 128}));
    } else {
        ASSERT_FALSE(r.ok());
        // rfind from position 0 is a prefix test, so the detail after the prefix may vary.
        EXPECT_EQ(r.error_text().rfind(c.want_error, 0), 0u) << r.error_text();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DecodeFrame, testing::ValuesIn(cases()), [](const auto& i) { return i.param.name; });

TEST(DecodeFrames, RoundTripAndFirstFailure) {
    Frame f{3, 2, {}};
    // 3 × 2 pixels × 4 bytes = 24 distinct values, 0 to 230, so a swapped channel, a swapped row
    // or a lost alpha shows up.
    for (int i = 0; i < 24; ++i) f.bgra.push_back(uint8_t(i * 10));
    const std::string t = *encode_png_b64(f);
    auto two = decode_frames({t, t});
    ASSERT_TRUE(two.ok());
    ASSERT_EQ(two->size(), 2u);
    EXPECT_EQ((*two)[1].bgra, f.bgra);
    auto bad = decode_frames({t, "!!!!", "also bad"});
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error_text().rfind("base64 解码失败: ", 0), 0u);
    EXPECT_TRUE(decode_frames({})->empty());
}

// Rows of noise, each unique, so only the true shift lines up.
Frame noise(uint32_t w, uint32_t h, uint32_t from, uint64_t seed = 3) {
    Frame f{w, h, std::vector<uint8_t>(size_t(w) * h * 4, 255)};
    for (uint32_t y = 0; y < h; ++y) {
        // The row's seed depends on y + from, so row 0 of a frame made with from = 300 equals row
        // 300 of one made with from = 0.
        uint64_t s = seed + (y + from) * 0x9E3779B97F4A7C15ull;
        for (uint32_t x = 0; x < w; ++x) {
            s ^= s << 13, s ^= s >> 7, s ^= s << 17;
            uint8_t v = uint8_t(s % 220);
            uint8_t* p = f.row(y) + x * 4;
            p[0] = p[1] = p[2] = v;
        }
    }
    return f;
}

TEST(Probe, ReportsPairs) {
    // Rows 300–799 of a are rows 0–499 of b: a shift of 300 and an overlap of 500, which is the
    // reported offset.
    const Frame a = noise(90, 800, 0), b = noise(90, 800, 300);
    const std::string ta = *encode_png_b64(a), tb = *encode_png_b64(b);
    auto r = stitch_probe({ta, tb, ta});
    ASSERT_TRUE(r.ok()) << r.error_text();
    const auto& j = *r;
    EXPECT_EQ(j["count"], 3);
    ASSERT_EQ(j["pairs"].size(), 2u);
    EXPECT_EQ(j["pairs"][0]["pair"], "#1\u2192#2");
    EXPECT_EQ(j["pairs"][0]["offset"], 500);
    EXPECT_EQ(j["pairs"][0]["ok"], true);
    EXPECT_EQ(j["pairs"][0]["loose"], false);
    EXPECT_EQ(j["pairs"][0]["note"].get<std::string>().rfind("down s=500 shift=300 cost=", 0), 0u) << j.dump();
    EXPECT_EQ(j["pairs"][1]["note"].get<std::string>().rfind("up s=500 shift=300", 0), 0u) << j.dump();

    // Plain white offers no texture to align, and the second pair also differs in height, 200
    // against 63 rows.
    Frame white{90, 200, std::vector<uint8_t>(90 * 200 * 4, 255)};
    Frame short_frame{90, 63, std::vector<uint8_t>(90 * 63 * 4, 100)};
    auto failed = probe_report({white, white, short_frame});
    for (const auto& p : failed["pairs"]) {
        EXPECT_EQ(p["ok"], false);
        EXPECT_TRUE(p["offset"].is_null());
        EXPECT_EQ(p["note"], "定位失败（该帧会被丢弃）");
    }
    EXPECT_EQ(stitch_probe({ta}).error_text(), "至少需要 2 帧");
    EXPECT_EQ(stitch_probe({ta, "%%%%"}).error_text().rfind("base64 解码失败: ", 0), 0u);
}

}  // namespace
}  // namespace hv::longshot
