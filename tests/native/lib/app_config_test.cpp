// Window grants and the opener's URL scope.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "lib/app_config.h"

namespace hv {
namespace {

// The label and the operation must both match. "main" is refused window.set_cursor_icon though its
// label is known, and "diy_editor" is refused window.close, which "behalf_order_x" may call.
// "mainx" shows that "main" is not taken as a prefix.
TEST(Grants, LabelPatternsAndOperations) {
    const auto grants = default_grants();
    ASSERT_EQ(grants.size(), 1u);
    struct Case {
        const char* label;
        const char* op;
        bool allowed;
    };
    const Case cases[] = {
        {"main", "window.set_position", true},
        {"wx_mask", "event.listen", true},
        {"behalf_order", "webview.create_webview_window", true},
        {"behalf_order_x", "window.close", true},
        {"diy_editor", "window.close", false},
        {"diy_editor", "event.listen", false},
        {"main", "window.set_cursor_icon", false},
        {"main", "fs.read_file", false},
        {"mainx", "window.show", false},
        {"wx_pick", "opener.open_path", true},
        {"main", "app.platform", true},
    };
    for (const Case& c : cases) EXPECT_EQ(grant_allows(grants, c.label, c.op), c.allowed) << c.label << " " << c.op;
}

// Every icon the configuration names is in the repository; the macOS one
// (tools/make_icns.py) is a well-formed icns of PNG elements.
TEST(AppConfigIcons, EveryNamedIconExists) {
    const std::filesystem::path root = HV_SOURCE_DIR;
    for (const std::string& icon : AppConfig{}.icons) EXPECT_TRUE(std::filesystem::is_regular_file(root / icon)) << icon;

    std::ifstream in(root / "icons/icon.icns", std::ios::binary);
    // Stream buffer iterators copy the raw bytes, whitespace included. A file that can't be opened
    // gives an empty string, which the size check below stops on.
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reads a big-endian 32-bit number, so 00 00 01 2C gives 300. Each byte goes through uint8_t
    // first, since a signed char of 0x80 or more would spread its sign over the higher bits. The
    // caller makes sure four bytes are there.
    auto be32 = [&](size_t at) {
        return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
               uint32_t(uint8_t(b[at + 3]));
    };
    ASSERT_GE(b.size(), 8u);
    EXPECT_EQ(b.substr(0, 4), "icns");
    EXPECT_EQ(be32(4), b.size());
    size_t at = 8, elements = 0;
    while (at + 8 <= b.size()) {
        const uint32_t n = be32(at + 4);
        // An element's length counts its own 8-byte header, so 16 leaves 8 bytes for the PNG
        // signature. The lower bound also keeps the walk moving: a length of 0 would loop forever.
        ASSERT_GE(n, 16u) << "element at " << at;
        ASSERT_LE(at + n, b.size()) << "element at " << at;
        EXPECT_EQ(b.substr(at + 8, 4), "\x89PNG") << b.substr(at, 4);
        at += n;
        ++elements;
    }
    // The walk ends once fewer than 8 bytes remain; equality rules out leftover bytes after the
    // last element.
    EXPECT_EQ(at, b.size());
    EXPECT_EQ(elements, 3u);
}

// The scheme decides, whatever its case. A line break refuses even an https address, and text
// without a colon has no scheme to match.
TEST(OpenerScope, WebMailAndTelephoneOnly) {
    const auto scope = default_opener_scope();
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.com/a?b", true}, {"HTTP://example.com", true}, {"mailto:a@b.c", true},
        {"tel:+861234", true},             {"ftp://example.com", false},  {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},   {"https://a.com/\nfile:", false}, {"nocolon", false},
    };
    for (const Case& c : cases) EXPECT_EQ(url_in_scope(scope, c.url), c.allowed) << c.url;
}

}  // namespace
}  // namespace hv
