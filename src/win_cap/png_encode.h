// PNG encoding of frames, and base64 of the file: how every image crosses the bridge.
//
// The file holds the signature, IHDR (8-bit RGBA, no interlace), the image data in
// IDAT chunks and IEND, nothing else. Each pixel's fourth byte is written as alpha
// unchanged; every row uses the Sub filter and the zlib stream is made by libdeflate
// at a fast level. Pure functions: the frame is only read, nothing touches disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/result.h"
#include "win_cap/frame.h"

namespace hv {

// Fails with "PNG 写头失败: " + reason (a width or height of 0, or beyond PNG's
// range) or "PNG 写数据失败: " + reason (a buffer that is not width × height × 4
// bytes, or no memory).
Result<std::vector<uint8_t>> encode_png(const Frame& f);
Result<std::string> encode_png_b64(const Frame& f);

// The same writer for other layouts. The default is the one above; the OCR
// channels send RGB without filtering in stored deflate blocks (level 0), which
// costs one copy of the pixels and no compression time.
struct PngLayout {
    bool alpha = true;  // RGBA with the Sub filter; false: RGB, filter None
    int level = 1;      // libdeflate level, 0 (stored blocks) to 12
};
Result<std::vector<uint8_t>> encode_png(const Frame& f, const PngLayout& layout);

// A new frame `width` pixels wide by nearest neighbour, the height scaled by the
// same factor (in single precision, rounded half away from zero, at least 1); it
// shrinks and enlarges alike. A target of 0, the frame's own width, or a frame of
// width 0 gives an exact copy. Never fails; the input is only read.
Frame resize_to_width(const Frame& f, uint32_t width);

}  // namespace hv
