/*
 * Finds an embedded file for a request path, unpacks it and names its content type. resolve_asset
 * tries several spellings of the path through find_asset, whose entry then goes to
 * decompress_asset with the same table, because its offset counts from that table's blob. The
 * lookup is a binary search, so entries must stay sorted by path in byte order.
 */
#include "lib/assets.h"

#include <brotli/decode.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace hv {

const AssetEntry* find_asset(const AssetTable& t, std::string_view path) {
    auto it = std::lower_bound(t.entries.begin(), t.entries.end(), path,
                               [](const AssetEntry& e, std::string_view p) { return std::string_view(e.path) < p; });
    // lower_bound gives the first entry not below `path`, which may be a different file: with
    // "/a.js" and "/c.js", asking for "/b.js" lands on "/c.js".
    if (it == t.entries.end() || std::string_view(it->path) != path) return nullptr;
    return &*it;
}

const AssetEntry* resolve_asset(const AssetTable& t, std::string_view path) {
    if (path.empty()) path = "/";
    if (const AssetEntry* e = find_asset(t, path)) return e;
    std::string p(path);
    // Dropping the slash lets "/docs/" try "/docs.html" and then "/docs/index.html", without a
    // doubled slash.
    if (!p.empty() && p.back() == '/') p.pop_back();
    if (const AssetEntry* e = find_asset(t, p + ".html")) return e;
    if (const AssetEntry* e = find_asset(t, p + "/index.html")) return e;
    return find_asset(t, "/index.html");
}

std::optional<std::vector<uint8_t>> decompress_asset(const AssetTable& t, const AssetEntry& e) {
    std::vector<uint8_t> out(e.raw_size);
    // Goes in as the room available and comes back as the bytes written. Longer output fails in
    // the decoder; shorter output is caught by the size comparison.
    size_t out_size = out.size();
    if (BrotliDecoderDecompress(e.size, t.blob + e.offset, &out_size, out.data()) != BROTLI_DECODER_RESULT_SUCCESS ||
        out_size != e.raw_size)
        return std::nullopt;
    return out;
}

std::string_view content_type_for(std::string_view path) {
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    // A dot in a folder name is no extension: in "/v1.2/readme" the last dot comes before the last
    // slash.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return "application/octet-stream";
    std::string ext(path.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    struct Kind {
        const char* ext;
        const char* type;
    };
    static constexpr Kind kinds[] = {
        {"html", "text/html; charset=utf-8"},  {"htm", "text/html; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"}, {"mjs", "text/javascript; charset=utf-8"},
        {"css", "text/css; charset=utf-8"},    {"json", "application/json"},
        {"map", "application/json"},           {"txt", "text/plain; charset=utf-8"},
        {"png", "image/png"},                  {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},                {"gif", "image/gif"},
        {"webp", "image/webp"},                {"svg", "image/svg+xml"},
        {"ico", "image/x-icon"},               {"icns", "image/icns"},
        {"woff", "font/woff"},                 {"woff2", "font/woff2"},
        {"ttf", "font/ttf"},                   {"otf", "font/otf"},
        {"wasm", "application/wasm"},
    };
    for (const auto& k : kinds)
        if (ext == k.ext) return k.type;
    return "application/octet-stream";
}

}  // namespace hv
