/*
 * Checks base64_encode and base64_decode against fixed tables, then against each other. The encode
 * table runs through input lengths 0 to 6, so both forms of padding appear. The decode table pairs
 * each text with its bytes, or with nullopt where the decoder must refuse it, and the last test
 * feeds encoder output back into the decoder.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "win_cap/base64.h"

namespace hv {
namespace {

std::vector<uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, EncodeTable) {
    struct Case {
        std::string in, want;
    } cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string("\xfb\xff\xbf", 3), "+/+/"},  // the two last letters of the alphabet
    };
    for (const auto& c : cases) EXPECT_EQ(base64_encode(bytes(c.in)), c.want) << "in: " << c.in;
}

TEST(Base64, DecodeTable) {
    struct Case {
        const char* name;
        std::string in;
        std::optional<std::string> want;
    } cases[] = {
        {"padded", "Zm9vYg==", "foob"},
        {"unpadded", "Zm9vYg", "foob"},
        {"whitespace_skipped", "Zm9v\r\nYmFy ", "foobar"},
        {"data_url", "data:image/png;base64,Zm9v", "foo"},
        {"data_url_without_base64", "data:image/png,Zm9v", std::nullopt},
        {"bad_character", "Zm9v*mFy", std::nullopt},
        {"data_after_padding", "Zg==Zg==", std::nullopt},
        {"impossible_length", "Zm9vY", std::nullopt},
        {"url_alphabet_refused", "-_-_", std::nullopt},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        auto got = base64_decode(c.in);
        // "empty" does not take this branch: it expects an optional that holds zero bytes, which
        // differs from a refusal.
        if (!c.want) {
            EXPECT_FALSE(got) << c.name;
            continue;
        }
        ASSERT_TRUE(got) << c.name;
        EXPECT_EQ(std::string(got->begin(), got->end()), *c.want) << c.name;
    }
}

TEST(Base64, RoundTripEveryByteValue) {
    std::vector<uint8_t> all;
    for (int n = 0; n < 3; ++n)
        for (int i = 0; i < 256; ++i) all.push_back(uint8_t(i));
    // Lengths 1 and 2 leave a partial group of three, while 0, 255 and 768 leave none, so each
    // padding form is decoded again.
    for (size_t len : {size_t(0), size_t(1), size_t(2), size_t(255), all.size()}) {
        std::vector<uint8_t> in(all.begin(), all.begin() + long(len));
        EXPECT_EQ(base64_decode(base64_encode(in)), in) << "length " << len;
    }
}

}  // namespace
}  // namespace hv
