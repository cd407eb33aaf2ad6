// Pieces compressed apart and joined must decode to the whole input, whatever
// blocks libdeflate chose (stored, fixed, dynamic) and however the input is cut.
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <random>
#include <string>

#include "win_cap/zlib_stream.h"

namespace hv::zlib_stream {
namespace {

enum class Data { Zeros, Noise, Text, Mixed };

// Gives exactly n bytes, the same ones for the same kind, size and seed.
std::vector<uint8_t> make(Data kind, size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    const char* words[] = {"消息 ", "hello ", "wx ", "\x01\x02\x03\x04 ", "longer-word "};
    // The loop has no step of its own; each case must move i forward, or it would never end.
    for (size_t i = 0; i < n;) {
        switch (kind) {
            case Data::Zeros: v[i++] = 0; break;
            case Data::Noise: v[i++] = uint8_t(rng()); break;
            case Data::Text:
                // The last word is cut off where the buffer ends.
                for (const char* w = words[rng() % 5]; *w && i < n; ++w) v[i++] = uint8_t(*w);
                break;
            case Data::Mixed: {
                // Runs of 1 to 3000 bytes, about a third of them noise. The rest hold i / 4000,
                // which changes slowly: 7999 gives 1 and 8000 gives 2.
                size_t run = 1 + rng() % 3000;
                bool noise = rng() % 3 == 0;
                for (; run && i < n; --run, ++i) v[i] = noise ? uint8_t(rng()) : uint8_t(i / 4000);
                break;
            }
        }
    }
    return v;
}

// Compresses [from, to) with a fresh compressor, so no back-reference reaches into an earlier
// piece. The checksum and length cover the uncompressed bytes.
Piece piece(const std::vector<uint8_t>& all, size_t from, size_t to, int level, bool last) {
    auto* c = libdeflate_alloc_compressor(level);
    Piece p;
    p.raw.resize(libdeflate_deflate_compress_bound(c, to - from));
    size_t n = libdeflate_deflate_compress(c, all.data() + from, to - from, p.raw.data(), p.raw.size());
    libdeflate_free_compressor(c);
    p.raw.resize(n);
    p.adler = libdeflate_adler32(1, all.data() + from, to - from);
    p.len = to - from;
    // An inflater stops at the first block marked final, so that mark may stay in the last piece
    // alone.
    if (!last) {
        EXPECT_TRUE(make_nonfinal(p.raw));
    }
    return p;
}

struct Case {
    const char* name;
    Data data;
    size_t size;
    int level;
    unsigned pieces;
};

class Join : public testing::TestWithParam<Case> {};

TEST_P(Join, DecodesToTheWholeInput) {
    const Case& c = GetParam();
    auto input = make(c.data, c.size, unsigned(c.size) + c.pieces);
    std::vector<Piece> pieces;
    // Neighbours share a boundary, so nothing is lost or repeated. For 3 bytes in 4 pieces the
    // cuts are 0, 0, 1, 2, 3, which makes the first piece empty.
    for (unsigned i = 0; i < c.pieces; ++i)
        pieces.push_back(piece(input, c.size * i / c.pieces, c.size * (i + 1) / c.pieces, c.level, i + 1 == c.pieces));
    auto z = join(pieces);

    std::vector<uint8_t> back(input.size());
    auto* d = libdeflate_alloc_decompressor();
    size_t got = 0;
    // libdeflate also compares the Adler-32 trailer, so a wrongly combined checksum fails here
    // even if the bytes are right.
    auto r = libdeflate_zlib_decompress(d, z.data(), z.size(), back.data(), back.size(), &got);
    libdeflate_free_decompressor(d);
    ASSERT_EQ(r, LIBDEFLATE_SUCCESS);
    ASSERT_EQ(got, input.size());
    EXPECT_TRUE(back == input);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Join,
    testing::Values(Case{"one_piece", Data::Mixed, 100000, 1, 1}, Case{"zeros", Data::Zeros, 3 << 20, 1, 3},
                    Case{"noise_stored_blocks", Data::Noise, 300000, 1, 4},
                    Case{"text_fast", Data::Text, 2 << 20, 1, 5}, Case{"text_best", Data::Text, 400000, 12, 3},
                    Case{"mixed_default", Data::Mixed, 5 << 20, 6, 7},
                    Case{"tiny_pieces_fixed_codes", Data::Text, 64, 6, 4},
                    Case{"empty_piece", Data::Text, 3, 1, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FinalBlock, MalformedStreamsAreRefused) {
    auto input = make(Data::Mixed, 200000, 9);
    auto p = piece(input, 0, input.size(), 1, true);
    // In stored_past_the_end the length 5 matches its complement 0xFFFA, but a single byte
    // follows.
    struct Case {
        const char* name;
        std::vector<uint8_t> raw;
    } cases[] = {
        {"empty", {}},
        {"truncated", std::vector<uint8_t>(p.raw.begin(), p.raw.begin() + long(p.raw.size() / 2))},
        {"reserved_block_type", {0x07}},
        {"stored_length_mismatch", {0x01, 0x05, 0x00, 0x00, 0x00}},
        {"stored_past_the_end", {0x01, 0x05, 0x00, 0xFA, 0xFF, 'a'}},
    };
    for (auto& c : cases) {
        EXPECT_FALSE(find_final_block(c.raw.data(), c.raw.size())) << c.name;
        // make_nonfinal edits in place, so it gets a copy that can be compared with the original
        // after the refusal.
        auto copy = c.raw;
        EXPECT_FALSE(make_nonfinal(copy)) << c.name;
        EXPECT_EQ(copy, c.raw) << c.name << ": left untouched";
    }
    auto fb = find_final_block(p.raw.data(), p.raw.size());
    ASSERT_TRUE(fb);
    // end_bit counts bits and is rounded up to whole bytes, so 17 bits would take 3.
    EXPECT_EQ((fb->end_bit + 7) / 8, p.raw.size()) << "the final block ends in the last byte";
}

TEST(Adler32, CombineEqualsWholeSum) {
    auto input = make(Data::Noise, 300007, 4);
    const uint32_t whole = libdeflate_adler32(1, input.data(), input.size());
    // Cuts at 0 and at the full size leave one side empty, whose sum is 1; 65521 is the Adler-32
    // modulus, where a length reduces to zero.
    for (size_t cut : {size_t(0), size_t(1), size_t(65521), size_t(200000), input.size()}) {
        uint32_t a = libdeflate_adler32(1, input.data(), cut);
        uint32_t b = libdeflate_adler32(1, input.data() + cut, input.size() - cut);
        // The length passed is that of the second part, since the first part's sum is added again
        // for each byte that follows it.
        EXPECT_EQ(adler32_combine(a, b, input.size() - cut), whole) << "cut at " << cut;
    }
}

}  // namespace
}  // namespace hv::zlib_stream
