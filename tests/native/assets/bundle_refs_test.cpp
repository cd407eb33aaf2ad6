// The built page bundle as the program embeds it: every file that a page, its
// stylesheet or its scripts name by address is an entry of the asset table (a
// missing one would be answered with the entry page, and draw as a broken
// picture or an empty glyph), and the program's own pictures and fonts are there.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "lib/assets.h"

namespace hv {
namespace {

bool ends_with(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::string text_of(const AssetTable& t, const AssetEntry& e) {
    auto bytes = decompress_asset(t, e);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Addresses of our own origin inside a text file: quoted or url()-wrapped paths
// under the bundle's folders, or a file at the root with a picture or font name.
// Paths that stand for something else ("/static/diy/...", "/api/...") do not match.
std::set<std::string> references_in(const std::string& text) {
    static const std::regex ref(
        R"re([("'`](/(?:assets|img|fonts)/[^"'`()\s?#\\]+|/[A-Za-z0-9._-]+\.(?:png|ico|svg|jpe?g|gif|webp|woff2?|ttf))(?=[)"'`?#]))re");
    std::set<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), ref); it != std::sregex_iterator(); ++it)
        out.insert((*it)[1].str());
    return out;
}

TEST(BundleRefs, ReferenceScannerFindsOnlyOwnAddresses) {
    struct Case {
        const char* name;
        const char* text;
        std::set<std::string> want;
    };
    const Case cases[] = {
        {"script string", R"(const a="/assets/ai-bot-x1.svg";)", {"/assets/ai-bot-x1.svg"}},
        {"stylesheet url", "src:url(/assets/barlow-latin-400-normal-q.woff2) format(\"woff2\")",
         {"/assets/barlow-latin-400-normal-q.woff2"}},
        {"page icon at the root", R"(<link rel="icon" href="/logo-m1-ico.png" />)", {"/logo-m1-ico.png"}},
        {"query and fragment dropped", R"(url("/fonts/f.woff?v=2#x"))", {"/fonts/f.woff"}},
        {"stored designer path is no address", R"("/static/diy/foot-mer-home.png")", {}},
        {"server route is no address", R"("/api/user/login_log")", {}},
        {"route without a picture name", R"("/login")", {}},
        {"web address", R"("https://cdn.example.com/assets/x.png")", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(references_in(c.text), c.want) << c.name;
}

TEST(BundleRefs, EveryAddressThePagesNameIsAnEntry) {
    const AssetTable& t = embedded_assets();
    std::set<std::string> refs;
    for (const AssetEntry& e : t.entries) {
        std::string_view p = e.path;
        if (!(ends_with(p, ".html") || ends_with(p, ".js") || ends_with(p, ".css"))) continue;
        for (auto& r : references_in(text_of(t, e))) {
            refs.insert(r);
            EXPECT_NE(find_asset(t, r), nullptr) << e.path << " names " << r << ", which the table lacks";
        }
    }
    // The scan itself found the bundle's pictures and fonts.
    auto any = [&](const char* tail) {
        for (auto& r : refs)
            if (ends_with(r, tail)) return true;
        return false;
    };
    EXPECT_TRUE(any(".js")) << "no script reference found";
    EXPECT_TRUE(any(".svg")) << "no picture reference found";
    EXPECT_TRUE(any(".woff2")) << "no font reference found";
}

TEST(BundleRefs, HoldsTheProgramsOwnPicturesAndFonts) {
    const AssetTable& t = embedded_assets();
    struct Kind {
        const char* name;
        const char* pattern;  // matched against the whole key
        size_t at_least;
    };
    const Kind kinds[] = {
        {"number font, regular and semibold", R"(/assets/barlow-latin-(400|600)-normal-[^/]+\.woff2)", 2},
        {"page icon", R"(/logo-m1-ico\.png)", 1},
        {"login logo", R"(/assets/logo-m1-z-[^/]+\.svg)", 1},
        {"login pictures", R"(/assets/(login-city|ai-bot|ai-nodes|ai-scene|scene-(mall|rental|venue|wholesale))-[^/]+\.svg)", 8},
        {"platform logos", R"(/assets/(logo-(wechat|douyin|xhs|kuaishou)|wecom)-[^/]+\.svg)", 5},
        {"category styles", R"(/assets/cate-[1-6]-[^/]+\.svg)", 6},
        {"footer icons with their active variants", R"(/assets/foot-mer-[a-z0-9]+(-active)?-[^/]+\.svg)", 30},
    };
    for (const Kind& k : kinds) {
        const std::regex re(k.pattern);
        size_t n = 0;
        for (const AssetEntry& e : t.entries)
            if (std::regex_match(e.path, re)) {
                ++n;
                EXPECT_NE(content_type_for(e.path), "application/octet-stream") << e.path;
            }
        EXPECT_GE(n, k.at_least) << k.name;
    }
}

}  // namespace
}  // namespace hv
