// Byte kernels behind every row comparison of the shift measurement and the
// stitchers. Each has a plain reference version and a vector version that gives
// the same result (SSE2 where the target has it). Plain pointers, no allocation;
// safe on any thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hv::longshot {

// Sum of absolute differences of two byte runs of n bytes.
uint64_t sad_u8_scalar(const uint8_t* a, const uint8_t* b, size_t n);
uint64_t sad_u8(const uint8_t* a, const uint8_t* b, size_t n);

// Number of positions where two byte runs of n bytes differ.
uint64_t count_diff_u8_scalar(const uint8_t* a, const uint8_t* b, size_t n);
uint64_t count_diff_u8(const uint8_t* a, const uint8_t* b, size_t n);

// The SAD of a and b over the bytes where both masks are 0xFF (masks hold 0 or
// 0xFF), and how many such bytes there are.
struct MaskedSad {
    uint64_t sum = 0;
    uint64_t count = 0;
};
MaskedSad sad_u8_masked_scalar(const uint8_t* a, const uint8_t* b, const uint8_t* ma, const uint8_t* mb, size_t n);
MaskedSad sad_u8_masked(const uint8_t* a, const uint8_t* b, const uint8_t* ma, const uint8_t* mb, size_t n);

// Means of cells of 8 adjacent bytes: out[i] = floor(sum of row[8i … 8i + 7] / 8)
// for the ⌈n / 8⌉ cells of a row of n bytes; a last, shorter cell is the floored
// mean of the bytes it has. `out` holds ⌈n / 8⌉ bytes.
void cell_means8_scalar(const uint8_t* row, size_t n, uint8_t* out);
void cell_means8(const uint8_t* row, size_t n, uint8_t* out);

}  // namespace hv::longshot
