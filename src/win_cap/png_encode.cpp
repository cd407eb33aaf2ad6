// A minimal PNG writer: one pass turns BGRA rows into Sub-filtered RGBA rows, and
// libdeflate compresses the whole filtered image into one zlib stream. Fast level:
// screenshots are mostly flat areas and repeated glyphs, which cost little to
// compress, and a long screenshot is tens of megabytes of pixels.
#include "win_cap/png_encode.h"

#include <libdeflate.h>

#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "win_cap/base64.h"

namespace hv {
namespace {

constexpr int kLevel = 1;
constexpr uint32_t kPngMaxDim = 0x7FFFFFFFu;       // PNG's limit on width and height
constexpr size_t kIdatMax = size_t(1) << 30;       // bytes of one IDAT chunk
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void put_be32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// Appends one chunk; the CRC covers the type and the data.
void put_chunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t len) {
    size_t at = out.size();
    out.resize(at + 12 + len);
    uint8_t* p = out.data() + at;
    put_be32(p, uint32_t(len));
    std::memcpy(p + 4, type, 4);
    if (len) std::memcpy(p + 8, data, len);
    put_be32(p + 8 + len, uint32_t(libdeflate_crc32(0, p + 4, 4 + len)));
}

// BGRA pixel as a little-endian word → the same pixel in RGBA order.
inline uint32_t bgra_to_rgba(uint32_t v) { return (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16); }

// One filtered row: the filter byte, then each RGBA byte minus the byte four
// earlier (the first pixel is kept as it is). `tmp` holds the RGBA row.
void filter_row_sub(const uint8_t* bgra, uint32_t w, uint8_t* tmp, uint8_t* out) {
    for (uint32_t i = 0; i < w; ++i) {
        uint32_t v;
        std::memcpy(&v, bgra + size_t(i) * 4, 4);
        v = bgra_to_rgba(v);
        std::memcpy(tmp + size_t(i) * 4, &v, 4);
    }
    out[0] = 1;  // Sub
    uint8_t* o = out + 1;
    const size_t n = size_t(w) * 4;
    for (size_t i = 0; i < 4 && i < n; ++i) o[i] = tmp[i];
    for (size_t i = 4; i < n; ++i) o[i] = uint8_t(tmp[i] - tmp[i - 4]);
}

struct CompressorFree {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

}  // namespace

Result<std::vector<uint8_t>> encode_png(const Frame& f) {
    if (f.width == 0 || f.height == 0) return Error::with("PNG 写头失败: ", "image width or height is 0");
    if (f.width > kPngMaxDim || f.height > kPngMaxDim)
        return Error::with("PNG 写头失败: ", "image width or height exceeds 2^31-1");
    // Whole pixels only, as the rows are walked four bytes at a time; compared by
    // division, since width × height × 4 may pass 64 bits.
    const size_t row_bytes = size_t(f.width) * 4;
    const size_t have = f.bgra.size() / 4 * 4;
    if (have % row_bytes != 0 || have / row_bytes != f.height)
        return Error::with("PNG 写数据失败: ", "pixel buffer is not width x height x 4 bytes");

    try {
        const size_t filtered_row = row_bytes + 1;
        std::vector<uint8_t> filtered(filtered_row * f.height);
        std::vector<uint8_t> tmp(row_bytes);
        for (uint32_t y = 0; y < f.height; ++y)
            filter_row_sub(f.row(y), f.width, tmp.data(), filtered.data() + size_t(y) * filtered_row);

        std::unique_ptr<libdeflate_compressor, CompressorFree> c(libdeflate_alloc_compressor(kLevel));
        if (!c) return Error::with("PNG 写数据失败: ", "no memory for the compressor");
        std::vector<uint8_t> z(libdeflate_zlib_compress_bound(c.get(), filtered.size()));
        const size_t zlen = libdeflate_zlib_compress(c.get(), filtered.data(), filtered.size(), z.data(), z.size());
        if (zlen == 0) return Error::with("PNG 写数据失败: ", "compression failed");
        filtered = {};

        std::vector<uint8_t> out;
        out.reserve(8 + 25 + zlen + 12 * (zlen / kIdatMax + 1) + 12);
        out.insert(out.end(), kSignature, kSignature + 8);
        uint8_t ihdr[13];
        put_be32(ihdr, f.width);
        put_be32(ihdr + 4, f.height);
        ihdr[8] = 8;   // bit depth
        ihdr[9] = 6;   // RGBA
        ihdr[10] = 0;  // deflate
        ihdr[11] = 0;  // adaptive filtering (per-row filter bytes)
        ihdr[12] = 0;  // no interlace
        put_chunk(out, "IHDR", ihdr, sizeof ihdr);
        for (size_t at = 0; at < zlen; at += kIdatMax)
            put_chunk(out, "IDAT", z.data() + at, std::min(kIdatMax, zlen - at));
        put_chunk(out, "IEND", nullptr, 0);
        return out;
    } catch (const std::bad_alloc&) {
        return Error::with("PNG 写数据失败: ", "out of memory");
    }
}

Result<std::string> encode_png_b64(const Frame& f) {
    auto png = encode_png(f);
    if (!png) return png.error();
    try {
        return base64_encode(*png);
    } catch (const std::bad_alloc&) {
        return Error::with("PNG 写数据失败: ", "out of memory");
    }
}

}  // namespace hv
