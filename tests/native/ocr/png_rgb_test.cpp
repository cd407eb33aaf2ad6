/*
 * Checks encode_png_rgb byte by byte: chunk layout, zlib stored blocks and pixel order, plus
 * refusal of a short buffer.
 */
#include "ocr/png_rgb.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

uint32_t be32(const std::vector<uint8_t>& v, size_t at) {
    return uint32_t(v[at]) << 24 | uint32_t(v[at + 1]) << 16 | uint32_t(v[at + 2]) << 8 | v[at + 3];
}

// The IDAT data of a file written by encode_png_rgb (IHDR is 25 bytes after the signature).
std::vector<uint8_t> idat(const std::vector<uint8_t>& png) {
    // Offset 33 is the IDAT length field; its data starts 8 bytes later, past length and type.
    size_t at = 8 + 25;
    uint32_t len = be32(png, at);
    return {png.begin() + long(at + 8), png.begin() + long(at + 8 + len)};
}

TEST(PngRgb, OnePixelFile) {
    Frame f{1, 1, {0x10, 0x20, 0x30, 0xFF}};
    auto png = encode_png_rgb(f);
    ASSERT_TRUE(png.ok());
    // Signature 8, IHDR 25, IDAT 12 + 15, IEND 12.
    EXPECT_EQ(png->size(), 72u);
    // A final stored block of 4 bytes: filter 0, then BGRA 10 20 30 turned into RGB without alpha.
    // The Adler-32 closes it.
    EXPECT_EQ(idat(*png), (std::vector<uint8_t>{0x78, 0x01, 0x01, 0x04, 0x00, 0xFB, 0xFF, 0x00, 0x30, 0x20, 0x10,
                                                 0x00, 0xE4, 0x00, 0x61}));
    // IEND's CRC is a fixed, well-known value
    EXPECT_EQ(be32(*png, png->size() - 4), 0xAE426082u);
}

TEST(PngRgb, StoredBlocksSplitAt65535) {
    struct Case { uint32_t w, h; std::vector<std::pair<uint8_t, uint32_t>> blocks; };  // header byte, LEN
    // Rows take 3w + 1 bytes: 85 * 771 = 65535 just fits one block, while 65536 spills one byte
    // into a second.
    for (const auto& c : std::vector<Case>{{28, 771, {{0x01, 65535}}}, {21845, 1, {{0x00, 65535}, {0x01, 1}}}}) {
        Frame f{c.w, c.h, std::vector<uint8_t>(size_t(c.w) * c.h * 4, 0x80)};
        auto png = encode_png_rgb(f);
        ASSERT_TRUE(png.ok());
        uint64_t raw = uint64_t(c.h) * (3ull * c.w + 1);
        // 63 is the 57 bytes of signature and chunk framing plus 6 of zlib header and checksum;
        // each block adds 5.
        EXPECT_EQ(png->size(), 63 + raw + 5 * ((raw + 65534) / 65535));
        auto z = idat(*png);
        size_t at = 2;
        for (auto [hdr, len] : c.blocks) {
            EXPECT_EQ(z[at], hdr);
            uint32_t got = z[at + 1] | z[at + 2] << 8;
            EXPECT_EQ(got, len);
            EXPECT_EQ(uint16_t(z[at + 3] | z[at + 4] << 8), uint16_t(~len));
            at += 5 + len;
        }
        // Only the 4 checksum bytes may remain, which rules out an extra block.
        EXPECT_EQ(at + 4, z.size());
    }
}

TEST(PngRgb, ShortBufferIsRefused) {
    // 4x4 BGRA needs 64 bytes.
    Frame f{4, 4, std::vector<uint8_t>(10)};
    EXPECT_FALSE(encode_png_rgb(f).ok());
}

}  // namespace
}  // namespace hv
