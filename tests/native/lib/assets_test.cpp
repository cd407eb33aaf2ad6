// Resolving request paths against the asset table, and decompression.
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/assets.h"

namespace hv {
namespace {

// Builds a small asset table in memory. Entries point into names for their paths and hold offsets
// into blob for their bodies, so the TinyTable must outlive the tables made from it.
struct TinyTable {
    std::vector<uint8_t> blob;
    std::vector<AssetEntry> entries;
    std::vector<std::string> names;
    AssetTable table() const { return {entries, blob.data()}; }

    explicit TinyTable(std::vector<std::pair<std::string, std::string>> files) {
        names.reserve(files.size());
        for (auto& [path, body] : files) {
            std::vector<uint8_t> out(BrotliEncoderMaxCompressedSize(body.size()) + 16);
            // Passed in as the room available, and set by the encoder to the bytes it wrote.
            size_t n = out.size();
            BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, body.size(),
                                  reinterpret_cast<const uint8_t*>(body.data()), &n, out.data());
            names.push_back(path);
            // The offset is blob's size before this body is appended, so the entry has to be
            // pushed before the insert. The first body starts at 0, the second at the first one's
            // compressed length.
            entries.push_back({nullptr, static_cast<uint32_t>(blob.size()), static_cast<uint32_t>(n),
                               static_cast<uint32_t>(body.size())});
            blob.insert(blob.end(), out.begin(), out.begin() + static_cast<long>(n));
        }
        // Paths are set once names has stopped growing. A short string keeps its text inside the
        // object, so a reallocation would leave earlier pointers dangling.
        for (size_t i = 0; i < entries.size(); ++i) entries[i].path = names[i].c_str();
    }
};

TEST(Assets, ResolvesPathsWithHistoryFallback) {
    // Sorted by path, as the generator writes them.
    TinyTable t({{"/assets/a.js", "js"}, {"/docs/index.html", "docs"}, {"/index.html", "entry"}, {"/about.html", "about"}});
    // Moves entries but not names, so the path pointers stay good. One side is made a std::string
    // because comparing two const char* would compare addresses.
    std::sort(t.entries.begin(), t.entries.end(),
              [](const AssetEntry& a, const AssetEntry& b) { return std::string(a.path) < b.path; });
    AssetTable table = t.table();
    struct Case {
        const char* path;
        const char* want;
    };
    // "/about" finds its page by adding ".html", "/docs" by adding "/index.html", and a path that
    // matches nothing gets the entry page. "/../etc/passwd" is just one more unknown key.
    const Case cases[] = {
        {"/", "/index.html"},           {"", "/index.html"},         {"/login", "/index.html"},
        {"/assets/a.js", "/assets/a.js"}, {"/about", "/about.html"}, {"/docs", "/docs/index.html"},
        {"/docs/", "/docs/index.html"}, {"/../etc/passwd", "/index.html"},
    };
    for (const Case& c : cases) {
        const AssetEntry* e = resolve_asset(table, c.path);
        ASSERT_NE(e, nullptr) << c.path;
        EXPECT_STREQ(e->path, c.want) << c.path;
    }
    // This body was compressed first but its entry sorts second, so the bytes come out right only
    // if the offset travels with the entry.
    auto bytes = decompress_asset(table, *find_asset(table, "/assets/a.js"));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "js");
}

// The extension is matched without regard to case, and a dot in a folder name does not count as
// one.
TEST(Assets, ContentTypes) {
    EXPECT_EQ(content_type_for("/index.html"), "text/html; charset=utf-8");
    EXPECT_EQ(content_type_for("/a/b.JS"), "text/javascript; charset=utf-8");
    EXPECT_EQ(content_type_for("/f.woff2"), "font/woff2");
    EXPECT_EQ(content_type_for("/x.d/noext"), "application/octet-stream");
}

}  // namespace
}  // namespace hv
