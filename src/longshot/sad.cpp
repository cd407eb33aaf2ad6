#include "longshot/sad.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hv::longshot {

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
        d += 16 - uint64_t(__builtin_popcount(unsigned(_mm_movemask_epi8(eq))));
    }
#endif
    return d + count_diff_u8_scalar(a + i, b + i, n - i);
}

MaskedSad sad_u8_masked_scalar(const uint8_t* a, const uint8_t* b, const uint8_t* ma, const uint8_t* mb, size_t n) {
    MaskedSad r;
    for (size_t i = 0; i < n; ++i) {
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
        cnt = _mm_add_epi64(cnt, _mm_sad_epu8(_mm_and_si128(m, one), zero));
    }
    r.sum = static_cast<uint64_t>(_mm_cvtsi128_si64(acc)) + static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(acc, acc)));
    r.count = static_cast<uint64_t>(_mm_cvtsi128_si64(cnt)) + static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(cnt, cnt)));
#endif
    MaskedSad t = sad_u8_masked_scalar(a + i, b + i, ma + i, mb + i, n - i);
    r.sum += t.sum;
    r.count += t.count;
    return r;
}

void cell_means8_scalar(const uint8_t* row, size_t n, uint8_t* out) {
    for (size_t x = 0, i = 0; x < n; x += 8, ++i) {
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
        out[x / 8] = static_cast<uint8_t>(_mm_cvtsi128_si32(s) >> 3);
        out[x / 8 + 1] = static_cast<uint8_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(s, s)) >> 3);
    }
#endif
    cell_means8_scalar(row + x, n - x, out + x / 8);
}

}  // namespace hv::longshot
