/*
 * Converts rows of server pixels to BGRA, choosing the path from the layout. A layout already
 * stored as B, G, R, pad is copied with its fourth byte set; any other goes through one lookup
 * table per channel. The tables are filled by the same function the scalar reference calls for
 * each pixel, which keeps the two in agreement. Nothing is kept between calls.
 */
#include "platform/pixel_rows.h"

#include <array>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hv::platform {
namespace {

// The 8-bit value of the channel `mask` picks out of `v`, rounded to nearest.
inline uint8_t channel(uint32_t v, uint32_t mask) {
    // A zero mask has to leave here: __builtin_ctz is undefined for 0, and max would be a zero
    // divisor below.
    if (!mask) return 0;
    int shift = __builtin_ctz(mask);
    uint32_t max = mask >> shift;
    uint32_t c = (v & mask) >> shift;
    // Adding max / 2 rounds to nearest: in a 5-bit field (max 31), 16 gives (4080 + 15) / 31 =
    // 132, where plain division gives 131. The product is 64-bit because a wide field times 255
    // can overflow 32 bits.
    return static_cast<uint8_t>(max == 255 ? c : (uint64_t(c) * 255 + max / 2) / max);
}

inline uint32_t read_pixel(const uint8_t* s, unsigned bytes, bool msb_first) {
    uint32_t v = 0;
    // Bytes 0x12, 0x34 give 0x1234 when msb_first is set and 0x3412 otherwise.
    for (unsigned b = 0; b < bytes; ++b) v |= static_cast<uint32_t>(s[b]) << (msb_first ? 8 * (bytes - 1 - b) : 8 * b);
    return v;
}

// 32-bit little-endian B, G, R, pad: the pad byte becomes 255, the rest is a copy.
void rows_plain_bgrx(const uint8_t* src, size_t src_stride, uint32_t w, uint32_t rows, uint8_t* dst,
                     size_t dst_stride) {
    for (uint32_t r = 0; r < rows; ++r) {
        const uint8_t* s = src + r * src_stride;
        uint8_t* d = dst + r * dst_stride;
        uint32_t i = 0;
#if defined(__SSE2__)
        const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
        // A width of 23 takes one pass here, one of the 4-pixel loop and three single pixels.
        // Loads and stores are the unaligned kind, since neither pointers nor strides promise
        // 16-byte alignment.
        for (; i + 16 <= w; i += 16) {
            const __m128i* sp = reinterpret_cast<const __m128i*>(s + size_t(i) * 4);
            __m128i* dp = reinterpret_cast<__m128i*>(d + size_t(i) * 4);
            __m128i a = _mm_loadu_si128(sp), b = _mm_loadu_si128(sp + 1);
            __m128i c = _mm_loadu_si128(sp + 2), e = _mm_loadu_si128(sp + 3);
            _mm_storeu_si128(dp, _mm_or_si128(a, alpha));
            _mm_storeu_si128(dp + 1, _mm_or_si128(b, alpha));
            _mm_storeu_si128(dp + 2, _mm_or_si128(c, alpha));
            _mm_storeu_si128(dp + 3, _mm_or_si128(e, alpha));
        }
        for (; i + 4 <= w; i += 4) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + size_t(i) * 4));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + size_t(i) * 4), _mm_or_si128(v, alpha));
        }
#endif
        for (; i < w; ++i) {
            uint32_t v;
            std::memcpy(&v, s + size_t(i) * 4, 4);
            v |= 0xFF000000u;
            std::memcpy(d + size_t(i) * 4, &v, 4);
        }
    }
}

// Every other layout: the channels through tables. A pixel value splits into the
// three masked fields; each field (at most 12 bits wide, which covers every depth
// a server offers) indexes a table of its 8-bit value. Wider fields take the
// reference path.
struct ChannelTable {
    int shift = 0;
    uint32_t max = 0;
    std::vector<uint8_t> value;  // field -> 8-bit channel

    bool make(uint32_t mask) {
        if (!mask) {
            // shift and max stay 0, so every lookup lands on this single entry and yields 0,
            // matching channel() for an empty mask.
            value.assign(1, 0);
            return true;
        }
        shift = __builtin_ctz(mask);
        max = mask >> shift;
        // Caps a table at 4096 entries; the caller must not use the table after false, as value is
        // still empty.
        if (max >= 4096) return false;
        value.resize(max + 1);
        for (uint32_t c = 0; c <= max; ++c) value[c] = channel(c << shift, mask);
        return true;
    }
    // The & max drops the bits of higher channels and keeps the index inside the max + 1 entries.
    uint8_t operator()(uint32_t v) const { return value[(v >> shift) & max]; }
};

void rows_by_table(const PixelLayout& lay, const uint8_t* src, size_t src_stride, uint32_t w, uint32_t rows,
                   uint8_t* dst, size_t dst_stride) {
    ChannelTable tr, tg, tb;
    if (!tr.make(lay.red) || !tg.make(lay.green) || !tb.make(lay.blue))
        return convert_rows_scalar(lay, src, src_stride, w, rows, dst, dst_stride);
    const unsigned bytes = lay.bpp / 8;
    for (uint32_t r = 0; r < rows; ++r) {
        const uint8_t* s = src + r * src_stride;
        uint8_t* d = dst + r * dst_stride;
        for (uint32_t i = 0; i < w; ++i, s += bytes, d += 4) {
            uint32_t v;
            if (bytes == 4) {
                std::memcpy(&v, s, 4);
                if (lay.msb_first) v = __builtin_bswap32(v);
            } else if (bytes == 2 && !lay.msb_first) {
                uint16_t h;
                std::memcpy(&h, s, 2);
                v = h;
            } else {
                // Three-byte pixels are read bytewise: a 4-byte load would run past the end of the
                // last one.
                v = read_pixel(s, bytes, lay.msb_first);
            }
            // Blue sits in the lowest byte, so a little-endian store puts B, G, R, 255 in memory.
            const uint32_t out = uint32_t(tb(v)) | uint32_t(tg(v)) << 8 | uint32_t(tr(v)) << 16 | 0xFF000000u;
            std::memcpy(d, &out, 4);
        }
    }
}

}  // namespace

void convert_rows_scalar(const PixelLayout& lay, const uint8_t* src, size_t src_stride, uint32_t w, uint32_t rows,
                         uint8_t* dst, size_t dst_stride) {
    const unsigned bytes = lay.bpp / 8;
    for (uint32_t r = 0; r < rows; ++r) {
        const uint8_t* s = src + r * src_stride;
        uint8_t* d = dst + r * dst_stride;
        for (uint32_t i = 0; i < w; ++i, s += bytes, d += 4) {
            const uint32_t v = read_pixel(s, bytes, lay.msb_first);
            d[0] = channel(v, lay.blue);
            d[1] = channel(v, lay.green);
            d[2] = channel(v, lay.red);
            d[3] = 255;
        }
    }
}

void convert_rows(const PixelLayout& lay, const uint8_t* src, size_t src_stride, uint32_t w, uint32_t rows,
                  uint8_t* dst, size_t dst_stride) {
    if (lay.is_plain_bgrx()) return rows_plain_bgrx(src, src_stride, w, rows, dst, dst_stride);
    rows_by_table(lay, src, src_stride, w, rows, dst, dst_stride);
}

}  // namespace hv::platform
