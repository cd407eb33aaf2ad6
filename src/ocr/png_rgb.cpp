/*
 * Guards win_cap's encoder: a frame reaches it only with four bytes for every pixel.
 */
#include "ocr/png_rgb.h"

#include "win_cap/png_encode.h"

namespace hv {

Result<std::vector<uint8_t>> encode_png_rgb(const Frame& f) {
    if (f.bgra.size() < uint64_t(f.width) * f.height * 4) return Error{"PNG 编码失败：像素数据不足"};
    return encode_png(f, PngLayout{.alpha = false, .level = 0});
}

}  // namespace hv
