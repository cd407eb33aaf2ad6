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
    for (; i + 16 <= n; i += 16) {
        __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        acc = _mm_add_epi64(acc, _mm_sad_epu8(va, vb));
    }
    s = static_cast<uint64_t>(_mm_cvtsi128_si64(acc)) + static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(acc, acc)));
#endif
    return s + sad_u8_scalar(a + i, b + i, n - i);
}

}  // namespace hv::longshot
