// Sum of absolute differences of two byte runs: the one kernel behind every row
// comparison of the shift measurement and the stitchers. Plain pointers, no
// allocation; safe on any thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hv::longshot {

// Reference version, one byte at a time.
uint64_t sad_u8_scalar(const uint8_t* a, const uint8_t* b, size_t n);

// Same result; 16 bytes at a time with SSE2 where the target has it.
uint64_t sad_u8(const uint8_t* a, const uint8_t* b, size_t n);

}  // namespace hv::longshot
