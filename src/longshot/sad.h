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

// The SAD of a and b over the bytes where `keep` is 0xFF (it holds 0 or 0xFF).
uint64_t sad_u8_kept_scalar(const uint8_t* a, const uint8_t* b, const uint8_t* keep, size_t n);
uint64_t sad_u8_kept(const uint8_t* a, const uint8_t* b, const uint8_t* keep, size_t n);

// Sum of n bytes.
uint64_t sum_u8_scalar(const uint8_t* p, size_t n);
uint64_t sum_u8(const uint8_t* p, size_t n);

// Sum of the absolute differences of n bytes from one value.
uint64_t sad_u8_value_scalar(const uint8_t* p, uint8_t v, size_t n);
uint64_t sad_u8_value(const uint8_t* p, uint8_t v, size_t n);

// Grey of every fourth pixel of a BGRA row of `width` pixels: out[i] =
// floor((3 R + 6 G + B) / 10) of pixel 4i, for the ⌈width / 4⌉ values of `out`.
void grey_every4_scalar(const uint8_t* bgra, size_t width, uint8_t* out);
void grey_every4(const uint8_t* bgra, size_t width, uint8_t* out);

// Vertical smoothing of three rows of n bytes: out[i] = floor((up[i] + 2 mid[i] + down[i]) / 4).
void smooth3_u8_scalar(const uint8_t* up, const uint8_t* mid, const uint8_t* down, size_t n, uint8_t* out);
void smooth3_u8(const uint8_t* up, const uint8_t* mid, const uint8_t* down, size_t n, uint8_t* out);

// Marks the bytes of `a` that stayed (within 1 of `b`) while standing out from
// the value `bg` (more than 2 away): out[i] = 0 there, 0xFF elsewhere.
void mask_still_u8_scalar(const uint8_t* a, const uint8_t* b, uint8_t bg, size_t n, uint8_t* out);
void mask_still_u8(const uint8_t* a, const uint8_t* b, uint8_t bg, size_t n, uint8_t* out);

}  // namespace hv::longshot
