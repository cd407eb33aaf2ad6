// The OCR channels' PNG: truecolour without alpha, unfiltered rows in stored
// (uncompressed) deflate blocks, written by win_cap's encoder. Encoding costs one
// copy of the pixels plus the checksums; the file is about three bytes per pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "core/result.h"
#include "win_cap/frame.h"

namespace hv {

// Fails with "PNG 编码失败：像素数据不足" for a buffer shorter than width × height
// pixels, else as encode_png does.
Result<std::vector<uint8_t>> encode_png_rgb(const Frame& frame);

}  // namespace hv
