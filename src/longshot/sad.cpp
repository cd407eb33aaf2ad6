/*
 * Compares, sums, averages and masks runs of bytes, sixteen or more at a time where SSE2 is
 * available. In each vector kernel one index carries the work along: the wide loop advances it, in
 * some kernels a single eight-byte step follows, and the scalar twin finishes from pointers moved
 * by that index. Without SSE2 the index stays 0 and the twin handles the whole run. The scalar
 * twins thus define the results, and a change of rule or rounding in one has to be made in its
 * partner too. Nothing is kept between calls.
 */
#include "longshot/sad.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hv::longshot {

#if defined(__SSE2__)
namespace {

// Unaligned, because callers pass pointers at any offset into a row and an aligned load would
// fault there.
__m128i load16(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
// 8 bytes into the low half, zeros above.
__m128i load8(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
// The 64-bit extract reads only the low lane, so the high lane is first copied down by unpackhi.
uint64_t lanes_sum(__m128i v) {
    return static_cast<uint64_t>(_mm_cvtsi128_si64(v)) + static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)));
}
// |a − b| per byte.
__m128i absdiff_u8(__m128i a, __m128i b) { return _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a)); }

}  // namespace
#endif

// Bytes widen to int and the smaller is taken from the larger, so no negative value reaches the
// unsigned sum: 3 against 250 adds 247. With n = 0 neither pointer is read.
uint64_t sad_u8_scalar(const uint8_t* a, const uint8_t* b, size_t n) {
    uint64_t s = 0;
    for (size_t i = 0; i < n; ++i) s += a[i] > b[i] ? a[i] - b[i] : b[i] - a[i];
    return s;
}

uint64_t sad_u8(const uint8_t* a, const uint8_t* b, size_t n) {
    size_t i = 0;
    uint64_t s = 0;
#if defined(__SSE2__)
    // _mm_sad_epu8 leaves two 16-bit sums in 64-bit lanes; adding them in 64-bit
    // lanes cannot overflow for any buffer that fits in memory.
    __m128i acc = _mm_setzero_si128();
    // The bound is tested before loading, so no load passes the end. For n = 60 this loop takes 32
    // bytes, the next one 16, and the scalar tail the last 12.
    for (; i + 32 <= n; i += 32) {
        __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i + 16));
        __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i + 16));
        acc = _mm_add_epi64(acc, _mm_add_epi64(_mm_sad_epu8(a0, b0), _mm_sad_epu8(a1, b1)));
    }
    for (; i + 16 <= n; i += 16) {
        __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        acc = _mm_add_epi64(acc, _mm_sad_epu8(va, vb));
    }
    // Folds the two lanes into one total; the tail's sum is added to it on return.
    s = static_cast<uint64_t>(_mm_cvtsi128_si64(acc)) + static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(acc, acc)));
#endif
    return s + sad_u8_scalar(a + i, b + i, n - i);
}

uint64_t count_diff_u8_scalar(const uint8_t* a, const uint8_t* b, size_t n) {
    uint64_t d = 0;
    for (size_t i = 0; i < n; ++i) d += a[i] != b[i];
    return d;
}

uint64_t count_diff_u8(const uint8_t* a, const uint8_t* b, size_t n) {
    size_t i = 0;
    uint64_t d = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        __m128i eq = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i)));
        // Equal bytes become 0xFF and movemask keeps one bit for each, so popcount gives the equal
        // positions and 16 minus that the differing ones: 13 equal bytes add 3.
        d += 16 - uint64_t(__builtin_popcount(unsigned(_mm_movemask_epi8(eq))));
    }
#endif
    return d + count_diff_u8_scalar(a + i, b + i, n - i);
}

MaskedSad sad_u8_masked_scalar(const uint8_t* a, const uint8_t* b, const uint8_t* ma, const uint8_t* mb, size_t n) {
    MaskedSad r;
    for (size_t i = 0; i < n; ++i) {
        // The bitwise AND works as a logical one only because masks hold 0 or 0xFF; bytes 1 and 2
        // would cancel to 0 here. In the vector loop a partial mask would also let through single
        // bits of the data.
        if (!(ma[i] & mb[i])) continue;
        r.sum += a[i] > b[i] ? a[i] - b[i] : b[i] - a[i];
        ++r.count;
    }
    return r;
}

MaskedSad sad_u8_masked(const uint8_t* a, const uint8_t* b, const uint8_t* ma, const uint8_t* mb, size_t n) {
    size_t i = 0;
    MaskedSad r;
#if defined(__SSE2__)
    // Masked-out bytes become 0 on both sides and add nothing; the kept bytes are
    // counted by a SAD of the mask's low bits against zero.
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi8(1);
    __m128i acc = zero, cnt = zero;
    for (; i + 16 <= n; i += 16) {
        __m128i m = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ma + i)),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(mb + i)));
        __m128i va = _mm_and_si128(m, _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)));
        __m128i vb = _mm_and_si128(m, _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i)));
        acc = _mm_add_epi64(acc, _mm_sad_epu8(va, vb));
        // Reducing the mask to its lowest bit makes a kept byte count as 1; summing the raw mask
        // would count it as 255.
        cnt = _mm_add_epi64(cnt, _mm_sad_epu8(_mm_and_si128(m, one), zero));
    }
    r.sum = static_cast<uint64_t>(_mm_cvtsi128_si64(acc)) + static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(acc, acc)));
    r.count = static_cast<uint64_t>(_mm_cvtsi128_si64(cnt)) + static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(cnt, cnt)));
#endif
    // The tail is measured separately and then added, as the vector part has already filled r.
    MaskedSad t = sad_u8_masked_scalar(a + i, b + i, ma + i, mb + i, n - i);
    r.sum += t.sum;
    r.count += t.count;
    return r;
}

void cell_means8_scalar(const uint8_t* row, size_t n, uint8_t* out) {
    for (size_t x = 0, i = 0; x < n; x += 8, ++i) {
        // The last cell ends at n and is divided by its own length. For n = 20 the cells cover 8,
        // 8 and 4 bytes, with divisors 8, 8 and 4.
        const size_t end = x + 8 < n ? x + 8 : n;
        uint32_t s = 0;
        for (size_t k = x; k < end; ++k) s += row[k];
        out[i] = static_cast<uint8_t>(s / uint32_t(end - x));
    }
}

void cell_means8(const uint8_t* row, size_t n, uint8_t* out) {
    size_t x = 0;
#if defined(__SSE2__)
    // A SAD against zero sums each half of 16 bytes: two cells per load.
    const __m128i zero = _mm_setzero_si128();
    for (; x + 16 <= n; x += 16) {
        __m128i s = _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), zero);
        // Shifting right by 3 is the floored division by 8 of the scalar version. Eight bytes of
        // 255 sum to 2040 and give 255, so the cast loses nothing.
        out[x / 8] = static_cast<uint8_t>(_mm_cvtsi128_si32(s) >> 3);
        out[x / 8 + 1] = static_cast<uint8_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(s, s)) >> 3);
    }
#endif
    // x is a multiple of 16 here, so the tail begins on a cell boundary and x / 8 is exact. For n
    // = 28 the loop writes cells 0 and 1, and the tail writes cell 2 from 8 bytes and cell 3 from
    // 4.
    cell_means8_scalar(row + x, n - x, out + x / 8);
}

// Any nonzero keep byte counts as kept here, while the vector version ANDs it with the data; the
// two agree only for 0 and 0xFF.
uint64_t sad_u8_kept_scalar(const uint8_t* a, const uint8_t* b, const uint8_t* keep, size_t n) {
    uint64_t s = 0;
    for (size_t i = 0; i < n; ++i)
        if (keep[i]) s += a[i] > b[i] ? a[i] - b[i] : b[i] - a[i];
    return s;
}

uint64_t sad_u8_kept(const uint8_t* a, const uint8_t* b, const uint8_t* keep, size_t n) {
    size_t i = 0;
    uint64_t s = 0;
#if defined(__SSE2__)
    // Dropped bytes become 0 on both sides and add nothing. Signature rows are a
    // few hundred bytes, so a last half load saves most of the plain tail.
    __m128i acc = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i m = load16(keep + i);
        acc = _mm_add_epi64(acc, _mm_sad_epu8(_mm_and_si128(m, load16(a + i)), _mm_and_si128(m, load16(b + i))));
    }
    // Fewer than 16 bytes remain, so one half step is enough and leaves at most 7 for the tail.
    if (i + 8 <= n) {
        const __m128i m = load8(keep + i);
        acc = _mm_add_epi64(acc, _mm_sad_epu8(_mm_and_si128(m, load8(a + i)), _mm_and_si128(m, load8(b + i))));
        // The index must move past the half load, or the tail would count these 8 bytes again.
        i += 8;
    }
    s = lanes_sum(acc);
#endif
    return s + sad_u8_kept_scalar(a + i, b + i, keep + i, n - i);
}

uint64_t sum_u8_scalar(const uint8_t* p, size_t n) {
    uint64_t s = 0;
    for (size_t i = 0; i < n; ++i) s += p[i];
    return s;
}

uint64_t sum_u8(const uint8_t* p, size_t n) {
    size_t i = 0;
    uint64_t s = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    __m128i acc = zero;
    // A SAD against zero is a plain byte sum. For n = 30 this loop takes 16 bytes, the half load 8
    // and the tail 6.
    for (; i + 16 <= n; i += 16) acc = _mm_add_epi64(acc, _mm_sad_epu8(load16(p + i), zero));
    if (i + 8 <= n) {
        acc = _mm_add_epi64(acc, _mm_sad_epu8(load8(p + i), zero));
        i += 8;
    }
    s = lanes_sum(acc);
#endif
    return s + sum_u8_scalar(p + i, n - i);
}

uint64_t sad_u8_value_scalar(const uint8_t* p, uint8_t v, size_t n) {
    uint64_t s = 0;
    for (size_t i = 0; i < n; ++i) s += p[i] > v ? p[i] - v : v - p[i];
    return s;
}

uint64_t sad_u8_value(const uint8_t* p, uint8_t v, size_t n) {
    size_t i = 0;
    uint64_t s = 0;
#if defined(__SSE2__)
    // The intrinsic takes a signed char; the cast keeps the bit pattern, and the SAD reads it as
    // unsigned again.
    const __m128i vv = _mm_set1_epi8(static_cast<char>(v));
    __m128i acc = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) acc = _mm_add_epi64(acc, _mm_sad_epu8(load16(p + i), vv));
    if (i + 8 <= n) {
        // The zeros above the half load face zeros.
        acc = _mm_add_epi64(acc, _mm_sad_epu8(load8(p + i), _mm_move_epi64(vv)));
        i += 8;
    }
    s = lanes_sum(acc);
#endif
    return s + sad_u8_value_scalar(p + i, v, n - i);
}

void grey_every4_scalar(const uint8_t* bgra, size_t width, uint8_t* out) {
    // Tests the pixel index, not the output index, so a partial last group still yields a value:
    // width 10 reads pixels 0, 4 and 8.
    for (size_t i = 0; i * 4 < width; ++i) {
        const uint8_t* p = bgra + i * 16;
        // The weights add up to 10, so white stays 255 (2550 / 10) and the result fits a byte.
        out[i] = uint8_t((3u * p[2] + 6u * p[1] + p[0]) / 10u);
    }
}

void grey_every4(const uint8_t* bgra, size_t width, uint8_t* out) {
    size_t i = 0;
#if defined(__SSE2__)
    // 16 values per step from 16 loads of 4 pixels each (the first pixel of each
    // is used). 3 R + 6 G + B ≤ 2550 fits 16 bits, and floor(v / 10) is
    // (v × 52429) >> 19 for every such v.
    const __m128i low = _mm_set1_epi32(0xFF), k3 = _mm_set1_epi16(3), k6 = _mm_set1_epi16(6);
    // 52429 is above the signed 16-bit range, but the cast keeps its bits and _mm_mulhi_epu16
    // reads them as unsigned.
    const __m128i k52429 = _mm_set1_epi16(static_cast<short>(52429));
    auto firsts = [&](const uint8_t* p) {  // first pixels of 4 groups of 4, one per 32-bit lane
        // Interleaving puts the first pixels of two loads into the low 64 bits; joining the low
        // halves of t0 and t1 then gives the four in picture order.
        const __m128i t0 = _mm_unpacklo_epi32(load16(p), load16(p + 16));
        const __m128i t1 = _mm_unpacklo_epi32(load16(p + 32), load16(p + 48));
        return _mm_unpacklo_epi64(t0, t1);
    };
    auto grey8 = [&](const uint8_t* p) {  // 8 values in 16-bit lanes
        const __m128i a = firsts(p), b = firsts(p + 64);
        // Channel values are at most 255, so the signed packing narrows them without saturating.
        const __m128i B = _mm_packs_epi32(_mm_and_si128(a, low), _mm_and_si128(b, low));
        const __m128i G = _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(a, 8), low), _mm_and_si128(_mm_srli_epi32(b, 8), low));
        const __m128i R = _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(a, 16), low), _mm_and_si128(_mm_srli_epi32(b, 16), low));
        const __m128i v = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(R, k3), _mm_mullo_epi16(G, k6)), B);
        // mulhi already shifts by 16, and 3 more make the 19. For v = 2549 it gives 2039, and 2039
        // >> 3 is 254, the floor of 254.9.
        return _mm_srli_epi16(_mm_mulhi_epu16(v, k52429), 3);
    };
    // A step reads pixels 4i … 4i + 63.
    for (; 4 * i + 64 <= width; i += 16) {
        const uint8_t* p = bgra + i * 16;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(grey8(p), grey8(p + 128)));
    }
#endif
    // i counts output values, so 4i pixels are done and the subtraction cannot go below zero.
    // Width 70 gives 16 values from the loop and 2 from the 6 pixels left, 18 in all.
    grey_every4_scalar(bgra + i * 16, width - 4 * i, out + i);
}

void smooth3_u8_scalar(const uint8_t* up, const uint8_t* mid, const uint8_t* down, size_t n, uint8_t* out) {
    for (size_t i = 0; i < n; ++i) out[i] = uint8_t((uint32_t(up[i]) + 2u * mid[i] + down[i]) / 4u);
}

void smooth3_u8(const uint8_t* up, const uint8_t* mid, const uint8_t* down, size_t n, uint8_t* out) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The bytes are widened first because the weighted sum reaches 4 × 255 = 1020, too much for 8
    // bits.
    auto half = [&](__m128i u, __m128i m, __m128i d) {  // 8 values in 16-bit lanes
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(u, d), _mm_add_epi16(m, m)), 2);
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i u = load16(up + i), m = load16(mid + i), d = load16(down + i);
        const __m128i lo = half(_mm_unpacklo_epi8(u, zero), _mm_unpacklo_epi8(m, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(u, zero), _mm_unpackhi_epi8(m, zero), _mm_unpackhi_epi8(d, zero));
        // After the division by 4 the lanes hold at most 255, so packing never clips.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    smooth3_u8_scalar(up + i, mid + i, down + i, n - i, out + i);
}

void mask_still_u8_scalar(const uint8_t* a, const uint8_t* b, uint8_t bg, size_t n, uint8_t* out) {
    for (size_t i = 0; i < n; ++i) {
        // The differences are taken as signed ints to test both directions. With bg = 240, a = 120
        // and b = 121 give 0 (still and far from the background), while a = b = 241 gives 0xFF,
        // being only 1 away from it.
        const int d = int(a[i]) - int(b[i]), e = int(a[i]) - int(bg);
        out[i] = d >= -1 && d <= 1 && (e > 2 || e < -2) ? 0 : 0xFF;
    }
}

void mask_still_u8(const uint8_t* a, const uint8_t* b, uint8_t bg, size_t n, uint8_t* out) {
    size_t i = 0;
#if defined(__SSE2__)
    // out = 0xFF where |a − b| > 1 or |a − bg| ≤ 2.
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi8(1), two = _mm_set1_epi8(2);
    const __m128i vbg = _mm_set1_epi8(static_cast<char>(bg)), all = _mm_cmpeq_epi8(zero, zero);
    for (; i + 16 <= n; i += 16) {
        const __m128i va = load16(a + i);
        // SSE2 has no unsigned byte comparison for "at most", so the limit is subtracted with
        // saturation: the result is 0 exactly where the difference was 1 or less. near_bg does the
        // same with 2.
        const __m128i still = _mm_cmpeq_epi8(_mm_subs_epu8(absdiff_u8(va, load16(b + i)), one), zero);
        const __m128i near_bg = _mm_cmpeq_epi8(_mm_subs_epu8(absdiff_u8(va, vbg), two), zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(_mm_andnot_si128(still, all), near_bg));
    }
#endif
    mask_still_u8_scalar(a + i, b + i, bg, n - i, out + i);
}

}  // namespace hv::longshot
