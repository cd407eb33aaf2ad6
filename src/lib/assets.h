// The embedded page assets: a table of Brotli-compressed files compiled into the
// program, keyed by their path in the page build ("/index.html"), and how a request
// path is resolved against it. The shell serves the result; nothing here touches Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace hv {

struct AssetEntry {
    const char* path;   // "/assets/index-abc.js"; entries sorted by path
    uint32_t offset;    // into the blob
    uint32_t size;      // compressed bytes
    uint32_t raw_size;  // bytes once decompressed
};

struct AssetTable {
    std::span<const AssetEntry> entries;
    const uint8_t* blob = nullptr;
};

// The table built from the page bundle (generated at build time).
const AssetTable& embedded_assets();

const AssetEntry* find_asset(const AssetTable& t, std::string_view path);

// The entry for a request path: the path itself; else the path + ".html" or
// + "/index.html"; else "/index.html" (client-side routes and `?win=` pages).
// nullptr only when the table has no "/index.html".
const AssetEntry* resolve_asset(const AssetTable& t, std::string_view path);

std::optional<std::vector<uint8_t>> decompress_asset(const AssetTable& t, const AssetEntry& e);

// Content type by file name extension ("application/octet-stream" when unknown).
std::string_view content_type_for(std::string_view path);

}  // namespace hv
