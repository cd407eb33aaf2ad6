// Rows of server pixels (any of the X server's TrueColor image layouts: 16, 24 or
// 32 bits per pixel, either byte order, any channel masks) turned into BGRA with
// opaque alpha, the layout every screen source hands out.
//
// `convert_rows` is the one the capture uses; `convert_rows_scalar` is its
// reference, one pixel at a time straight from the masks, which the tests hold the
// fast one to, byte for byte. Both only read `src` and write `rows` rows of `w`
// pixels into `dst`; strides are in bytes and may carry padding.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hv::platform {

// How the server lays out pixels of the root window.
struct PixelLayout {
    uint8_t bpp = 0;          // bits per pixel in an image (8, 16, 24 or 32)
    uint8_t scanline_pad = 32;
    bool msb_first = false;   // byte order of pixel values in an image
    uint32_t red = 0, green = 0, blue = 0;  // masks of the root visual

    bool is_plain_bgrx() const {
        return bpp == 32 && !msb_first && red == 0xFF0000 && green == 0xFF00 && blue == 0xFF;
    }
    // Bytes of one server row of `w` pixels, padded to the scanline unit.
    size_t stride(uint32_t w) const {
        size_t bits = static_cast<size_t>(w) * bpp;
        size_t pad = scanline_pad ? scanline_pad : 32;
        return (bits + pad - 1) / pad * pad / 8;
    }
};

void convert_rows(const PixelLayout& lay, const uint8_t* src, size_t src_stride, uint32_t w, uint32_t rows,
                  uint8_t* dst, size_t dst_stride);

void convert_rows_scalar(const PixelLayout& lay, const uint8_t* src, size_t src_stride, uint32_t w, uint32_t rows,
                         uint8_t* dst, size_t dst_stride);

}  // namespace hv::platform
