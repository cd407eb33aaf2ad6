// A minimal PNG writer: one pass turns BGRA rows into Sub-filtered RGBA rows (or
// unfiltered RGB rows), and libdeflate compresses the filtered image into one zlib
// stream at the layout's level. A long screenshot is tens of megabytes of pixels, so large images are
// filtered and compressed in bands on as many threads as the process has cores (see zlib_stream.h).
#include "win_cap/png_encode.h"

#include <libdeflate.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "win_cap/base64.h"
#include "win_cap/zlib_stream.h"

namespace hv {
namespace {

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

// Each byte of `a` minus the same byte of `b`, modulo 256, in one word.
inline uint32_t bytewise_sub(uint32_t a, uint32_t b) {
    return ((a | 0x80808080u) - (b & 0x7F7F7F7Fu)) ^ ((a ^ ~b) & 0x80808080u);
}

#if defined(__SSE2__)
// Four BGRA pixels → the same pixels in RGBA order.
inline __m128i bgra_to_rgba4(__m128i v) {
    const __m128i ag = _mm_set1_epi32(int(0xFF00FF00u)), low = _mm_set1_epi32(0xFF);
    const __m128i r = _mm_and_si128(_mm_srli_epi32(v, 16), low);
    const __m128i b = _mm_slli_epi32(_mm_and_si128(v, low), 16);
    return _mm_or_si128(_mm_and_si128(v, ag), _mm_or_si128(r, b));
}
#endif

// One filtered row: the filter byte, then each RGBA byte minus the byte four
// earlier (the first pixel is kept as it is). Four pixels at a time where the
// vector unit allows, each minus its left neighbour shifted in from the vector
// before; the rest a pixel at a time.
void filter_row_sub(const uint8_t* bgra, uint32_t w, uint8_t* out) {
    out[0] = 1;  // Sub
    uint8_t* o = out + 1;
    uint32_t prev = 0;
    uint32_t i = 0;
#if defined(__SSE2__)
    __m128i last = _mm_setzero_si128();  // the previous four pixels, RGBA
    for (; i + 4 <= w; i += 4) {
        const __m128i v = bgra_to_rgba4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bgra + size_t(i) * 4)));
        const __m128i left = _mm_or_si128(_mm_slli_si128(v, 4), _mm_srli_si128(last, 12));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + size_t(i) * 4), _mm_sub_epi8(v, left));
        last = v;
    }
    prev = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(last, 12)));
#endif
    for (; i < w; ++i) {
        uint32_t v;
        std::memcpy(&v, bgra + size_t(i) * 4, 4);
        v = bgra_to_rgba(v);
        const uint32_t d = bytewise_sub(v, prev);
        std::memcpy(o + size_t(i) * 4, &d, 4);
        prev = v;
    }
}

struct CompressorFree {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// How many bands a filtered image of `bytes` is compressed in: one per MiB, at
// most 64. Each band starts with an empty window, which costs a little compression;
// in return a band's filtered rows are still in the cache when they are compressed,
// each thread reuses one pair of buffers for all its bands, and many bands even
// out over the threads (800 × 12000 gives 36). It depends on the size alone, so
// the file is the same on every machine. An image below four such bands (one
// screen-sized frame, answered to a page while it waits) is cut into up to 4 bands
// of at least 768 KiB instead: a quarter of the time for a few per mille more bytes.
unsigned band_count(size_t bytes) {
    const size_t big = bytes / (size_t(1) << 20);
    if (big >= 4) return unsigned(std::min<size_t>(big, 64));
    return unsigned(std::clamp<size_t>(bytes / (size_t(768) << 10), 1, 4));
}

// Threads for the bands: the cores this process may run on (its CPU affinity, which
// hardware_concurrency ignores), never more than the bands. Several bands per
// thread, taken in turn, even out bands of unequal cost.
unsigned encoder_threads(unsigned bands) {
    cpu_set_t set;
    CPU_ZERO(&set);
    unsigned cpus = sched_getaffinity(0, sizeof set, &set) == 0 ? unsigned(CPU_COUNT(&set))
                                                                 : std::thread::hardware_concurrency();
    return std::clamp(cpus, 1u, bands);
}

// One unfiltered RGB row: the filter byte 0, then red, green, blue of each pixel.
void row_rgb_none(const uint8_t* bgra, uint32_t w, uint8_t* out) {
    *out++ = 0;
    for (uint32_t i = 0; i < w; ++i, bgra += 4, out += 3) out[0] = bgra[2], out[1] = bgra[1], out[2] = bgra[0];
}

size_t filtered_row_bytes(const Frame& f, const PngLayout& l) { return size_t(f.width) * (l.alpha ? 4 : 3) + 1; }

// Filters rows [y0, y1) of `f` into `out` (one filter byte and the row each).
void filter_rows(const Frame& f, const PngLayout& l, uint32_t y0, uint32_t y1, uint8_t* out) {
    const size_t filtered_row = filtered_row_bytes(f, l);
    if (!l.alpha) {
        for (uint32_t y = y0; y < y1; ++y) row_rgb_none(f.row(y), f.width, out + size_t(y - y0) * filtered_row);
        return;
    }
    for (uint32_t y = y0; y < y1; ++y) filter_row_sub(f.row(y), f.width, out + size_t(y - y0) * filtered_row);
}

// Scratch memory without zero-filling: every byte is written before it is read,
// and clearing tens of megabytes of fresh pages costs more than the filtering.
using Scratch = std::unique_ptr<uint8_t[]>;
Scratch scratch(size_t n) { return Scratch(new uint8_t[n]); }

// Raw deflate (zlib == false) or zlib of data; empty on failure.
std::vector<uint8_t> compress(const uint8_t* data, size_t n, bool zlib, int level) {
    std::unique_ptr<libdeflate_compressor, CompressorFree> c(libdeflate_alloc_compressor(level));
    if (!c) return {};
    const size_t bound =
        zlib ? libdeflate_zlib_compress_bound(c.get(), n) : libdeflate_deflate_compress_bound(c.get(), n);
    Scratch out = scratch(bound);
    const size_t len = zlib ? libdeflate_zlib_compress(c.get(), data, n, out.get(), bound)
                            : libdeflate_deflate_compress(c.get(), data, n, out.get(), bound);
    return std::vector<uint8_t>(out.get(), out.get() + len);
}

// One thread's buffers and compressor, sized for its largest band and reused for
// every band it takes.
struct BandWorker {
    std::unique_ptr<libdeflate_compressor, CompressorFree> compressor;
    Scratch filtered, out;
    size_t out_cap = 0;

    bool init(int level, size_t max_band) {
        compressor.reset(libdeflate_alloc_compressor(level));
        if (!compressor) return false;
        out_cap = libdeflate_deflate_compress_bound(compressor.get(), max_band);
        filtered = scratch(max_band);
        out = scratch(out_cap);
        return true;
    }

    // Filters rows [y0, y1), compresses them as raw deflate and, unless it is the
    // last band, makes the piece non-final. False on failure.
    bool band(const Frame& f, const PngLayout& l, uint32_t y0, uint32_t y1, bool last, zlib_stream::Piece& piece) {
        const size_t n = size_t(y1 - y0) * filtered_row_bytes(f, l);
        filter_rows(f, l, y0, y1, filtered.get());
        const size_t len = libdeflate_deflate_compress(compressor.get(), filtered.get(), n, out.get(), out_cap);
        if (len == 0) return false;
        piece.raw.assign(out.get(), out.get() + len);
        piece.adler = libdeflate_adler32(1, filtered.get(), n);
        piece.len = n;
        return last || zlib_stream::make_nonfinal(piece.raw);
    }
};

// The zlib stream of the filtered image. Large images are filtered and compressed
// in bands on threads of their own; joined, they form one ordinary zlib stream.
// Stored blocks (level 0) are only a copy: one piece, so the blocks stay whole.
Result<std::vector<uint8_t>> filtered_zlib(const Frame& f, const PngLayout& l) {
    const size_t total = filtered_row_bytes(f, l) * f.height;
    const unsigned wanted = l.level == 0 ? 1 : std::min<unsigned>(band_count(total), f.height);
    // Whole rows per band; bands that the rounding leaves without rows are dropped.
    const uint32_t rows = (f.height + wanted - 1) / wanted;
    const unsigned bands = (f.height + rows - 1) / rows;
    if (bands > 1) {
        std::vector<zlib_stream::Piece> pieces(bands);
        std::vector<char> ok(bands, 0);
        std::atomic<unsigned> next{0};
        const size_t max_band = size_t(rows) * filtered_row_bytes(f, l);
        auto work = [&] {
            BandWorker worker;
            bool ready = false;
            try {
                ready = worker.init(l.level, max_band);
            } catch (...) {
                ready = false;
            }
            for (unsigned b; (b = next.fetch_add(1)) < bands;) {
                try {
                    const uint32_t y0 = std::min(f.height, b * rows), y1 = std::min(f.height, y0 + rows);
                    ok[b] = ready && y0 < y1 && worker.band(f, l, y0, y1, b + 1 == bands, pieces[b]);
                } catch (...) {
                    ok[b] = 0;
                }
            }
        };
        std::vector<std::thread> threads;
        const unsigned helpers = encoder_threads(bands) - 1;
        for (unsigned t = 0; t < helpers; ++t) {
            try {
                threads.emplace_back(work);
            } catch (const std::system_error&) {
                break;  // fewer threads: the others take more bands
            }
        }
        work();
        for (auto& t : threads) t.join();
        if (std::all_of(ok.begin(), ok.end(), [](char v) { return v != 0; })) return zlib_stream::join(pieces);
        // A band failed (no memory, or a piece that could not be walked): one piece.
    }
    Scratch filtered = scratch(total);
    filter_rows(f, l, 0, f.height, filtered.get());
    auto z = compress(filtered.get(), total, true, l.level);
    if (z.empty()) return Error::with("PNG 写数据失败: ", "compression failed");
    return z;
}

}  // namespace

Result<std::vector<uint8_t>> encode_png(const Frame& f, const PngLayout& layout) {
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
        auto z = filtered_zlib(f, layout);
        if (!z) return z.error();
        const size_t zlen = z->size();

        std::vector<uint8_t> out;
        out.reserve(8 + 25 + zlen + 12 * (zlen / kIdatMax + 1) + 12);
        out.resize(8);
        std::memcpy(out.data(), kSignature, 8);
        uint8_t ihdr[13];
        put_be32(ihdr, f.width);
        put_be32(ihdr + 4, f.height);
        ihdr[8] = 8;   // bit depth
        ihdr[9] = layout.alpha ? 6 : 2;  // RGBA or RGB
        ihdr[10] = 0;  // deflate
        ihdr[11] = 0;  // adaptive filtering (per-row filter bytes)
        ihdr[12] = 0;  // no interlace
        put_chunk(out, "IHDR", ihdr, sizeof ihdr);
        for (size_t at = 0; at < zlen; at += kIdatMax)
            put_chunk(out, "IDAT", z->data() + at, std::min(kIdatMax, zlen - at));
        put_chunk(out, "IEND", nullptr, 0);
        return out;
    } catch (const std::bad_alloc&) {
        return Error::with("PNG 写数据失败: ", "out of memory");
    }
}

Result<std::vector<uint8_t>> encode_png(const Frame& f) { return encode_png(f, PngLayout{}); }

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
