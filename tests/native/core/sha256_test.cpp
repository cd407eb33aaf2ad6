/*
 * Checks the SHA-256 code in its three forms: the one-call function, the object fed piece by
 * piece, and the file reader. Known digests anchor the first, which then serves as the reference
 * for the second.
 */
#include "core/sha256.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace hv {
namespace {

struct Case {
    const char* name;
    std::string in;
    const char* want;
};

TEST(Sha256, KnownVectors) {
    const Case cases[] = {
        {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"a million a", std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(to_hex(sha256(c.in)), c.want);
    }
}

TEST(Sha256, PiecewiseEqualsWhole) {
    std::string msg;
    for (int i = 0; i < 1000; ++i) msg.push_back(static_cast<char>(i * 37));
    // Padding needs 9 bytes in a 64-byte block, so 55 is the longest message that fits one block
    // and 56 needs a second; 119 and 120 are the same step one block later.
    for (size_t len : {0u, 1u, 55u, 56u, 63u, 64u, 65u, 119u, 120u, 1000u}) {
        Sha256Digest whole = sha256(std::string_view(msg).substr(0, len));
        for (size_t step : {1u, 7u, 64u, 100u}) {
            Sha256 s;
            // The last piece is cut to what remains. With length 0 update is never called.
            for (size_t at = 0; at < len; at += step) s.update(msg.data() + at, std::min(step, len - at));
            EXPECT_EQ(to_hex(s.finish()), to_hex(whole)) << "len " << len << " step " << step;
        }
    }
}

TEST(Sha256, File) {
    // The process id keeps parallel runs from sharing a file.
    auto path = std::filesystem::temp_directory_path() / ("hv_sha_" + std::to_string(::getpid()));
    { std::ofstream(path, std::ios::binary) << "abc"; }
    Result<Sha256Digest> d = sha256_file(path.string());
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(to_hex(d.value()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    std::filesystem::remove(path);
    EXPECT_FALSE(sha256_file(path.string()).ok());
}

}  // namespace
}  // namespace hv
