// PNG decoding into frames (any PNG colour type becomes opaque-or-alpha BGRA).
#pragma once

#include <cstdint>
#include <span>

#include "core/result.h"
#include "win_cap/frame.h"

namespace hv {

// Refuses images whose declared size exceeds `max_pixels` before allocating.
Result<Frame> decode_png(std::span<const uint8_t> png, uint64_t max_pixels = 120'000'000ull);

}  // namespace hv
