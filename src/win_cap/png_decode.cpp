// PNG decoding with libspng. The header is read and the declared size checked
// against the caller's pixel bound before any image memory is allocated; every
// colour type and bit depth is converted by the decoder to 8-bit RGBA (a tRNS chunk
// becomes alpha), then swapped in place to the frame's BGRA order.
//
// Errors: "PNG 解析失败: " + cause for the signature, the header, the chunks before
// the image data and a declared size over the bound; "PNG 读帧失败: " + cause for
// the image data itself (truncated or corrupt stream).
#include "win_cap/png_decode.h"

#include <spng.h>

#include <memory>
#include <new>
#include <string>

namespace hv {
namespace {

struct CtxFree {
    void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};

// Ancillary chunks (text, ICC profiles) are kept in memory by the decoder; this
// bounds what a hostile file can make it hold. Image data is streamed, not cached.
constexpr size_t kChunkCacheLimit = size_t(64) << 20;
constexpr size_t kChunkSizeLimit = 0x7FFFFFFFu;  // PNG's own limit on a chunk length

Error parse_error(int rc) { return Error::with("PNG 解析失败: ", spng_strerror(rc)); }
Error read_error(int rc) { return Error::with("PNG 读帧失败: ", spng_strerror(rc)); }

}  // namespace

Result<Frame> decode_png(std::span<const uint8_t> png, uint64_t max_pixels) {
    std::unique_ptr<spng_ctx, CtxFree> ctx(spng_ctx_new(0));
    if (!ctx) return Error::with("PNG 解析失败: ", "out of memory");
    spng_ctx* c = ctx.get();
    spng_set_chunk_limits(c, kChunkSizeLimit, kChunkCacheLimit);

    // libspng refuses an empty buffer as an argument error; report it as what it is.
    if (png.empty()) return Error::with("PNG 解析失败: ", "empty input");
    if (int rc = spng_set_png_buffer(c, png.data(), png.size())) return parse_error(rc);

    spng_ihdr ihdr{};
    if (int rc = spng_get_ihdr(c, &ihdr)) return parse_error(rc);
    const uint64_t pixels = uint64_t(ihdr.width) * ihdr.height;
    if (pixels > max_pixels)
        return Error::with("PNG 解析失败: ", "image of " + std::to_string(ihdr.width) + "x" +
                                                 std::to_string(ihdr.height) + " exceeds the limit of " +
                                                 std::to_string(max_pixels) + " pixels");

    // Everything up to the first image-data chunk; a file cut before it fails here.
    if (int rc = spng_decode_chunks(c)) return parse_error(rc);

    size_t len = 0;
    if (int rc = spng_decoded_image_size(c, SPNG_FMT_RGBA8, &len)) return parse_error(rc);
    if (len != pixels * 4) return Error::with("PNG 解析失败: ", "unexpected decoded size");

    Frame f;
    try {
        f.bgra.resize(len);
    } catch (const std::bad_alloc&) {
        return Error::with("PNG 读帧失败: ", "out of memory");
    }
    if (int rc = spng_decode_image(c, f.bgra.data(), len, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) return read_error(rc);

    for (size_t i = 0; i + 3 < len; i += 4) std::swap(f.bgra[i], f.bgra[i + 2]);
    f.width = ihdr.width;
    f.height = ihdr.height;
    return f;
}

}  // namespace hv
