// The OCR channels' own PNG writer: truecolour without alpha, stored (uncompressed)
// deflate blocks, one IDAT chunk. Encoding costs one copy of the pixels plus the
// checksums; the file is about three bytes per pixel.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "win_cap/frame.h"

namespace hv {

Result<std::vector<uint8_t>> encode_png_rgb(const Frame& frame);

// Appends length, type, data and CRC-32 of one chunk.
void write_png_chunk(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> data);

}  // namespace hv
