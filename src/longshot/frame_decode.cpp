/*
 * Page texts become frames in three steps: base64_fault looks for the first departure from
 * canonical base64, base64_decode and decode_png do the conversion, and the colour type is then
 * read from the raw PNG bytes so that only RGBA passes. decode_frames repeats this in order and
 * returns either all frames or the first error.
 */
#include "longshot/frame_decode.h"

#include <cstdint>
#include <span>

#include "win_cap/base64.h"
#include "win_cap/png_decode.h"

namespace hv::longshot {
namespace {

int8_t symbol_value(char c) {
    if (c >= 'A' && c <= 'Z') return int8_t(c - 'A');
    if (c >= 'a' && c <= 'z') return int8_t(c - 'a' + 26);
    if (c >= '0' && c <= '9') return int8_t(c - '0' + 52);
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

const char* colour_type_name(uint8_t t) {
    switch (t) {
        case 0: return "Grayscale";
        case 2: return "Rgb";
        case 3: return "Indexed";
        case 4: return "GrayscaleAlpha";
        default: return nullptr;
    }
}

}  // namespace

std::string base64_fault(std::string_view t) {
    const size_t n = t.size();
    size_t pad = 0;
    for (size_t i = 0; i < n; ++i) {
        char c = t[i];
        if (c == '=') {
            // Padding may stand only in the last one or two places of a text whose length is a
            // multiple of four. "QQ=" has length 3, so it is reported as invalid padding at offset
            // 2, not as a bad length.
            bool tail = n % 4 == 0 && (i == n - 1 || (i == n - 2 && t[n - 1] == '='));
            if (!tail) return "invalid padding at offset " + std::to_string(i);
            ++pad;
            continue;
        }
        if (symbol_value(c) < 0) return "invalid symbol " + std::to_string(uint8_t(c)) + " at offset " + std::to_string(i);
    }
    if (n % 4 != 0) return "invalid input length " + std::to_string(n) + " (not a multiple of 4)";
    if (pad) {
        size_t last = n - pad - 1;
        int8_t v = symbol_value(t[last]);
        // One "=" leaves two unused bits in the last symbol, two leave four, and they must be
        // zero. "QQ==" passes, as Q is 16 and 16 & 15 is 0; "QR==" fails, as R is 17 and leaves 1.
        if ((pad == 1 && (v & 0x3)) || (pad == 2 && (v & 0xF)))
            return "invalid last symbol " + std::to_string(uint8_t(t[last])) + " at offset " + std::to_string(last);
    }
    return {};
}

Result<Frame> decode_frame_b64(std::string_view text) {
    std::string_view t = trim_unicode_space(text);
    if (std::string fault = base64_fault(t); !fault.empty()) return Error::with("base64 解码失败: ", fault);
    auto bytes = base64_decode(t);
    if (!bytes) return Error::with("base64 解码失败: ", "invalid input");

    auto frame = decode_png(std::span<const uint8_t>(bytes->data(), bytes->size()));
    if (!frame) return frame.error();
    // decode_png succeeded, so the header chunk sits at its fixed place.
    const uint8_t colour_type = (*bytes)[25];
    // Index 25 follows the signature (8), chunk length (4), chunk type (4), width (4), height (4)
    // and bit depth (1); the value 6 is RGBA.
    if (colour_type != 6) {
        const char* name = colour_type_name(colour_type);
        return Error::with("不支持的 PNG 色彩类型: ", name ? name : std::to_string(colour_type));
    }
    return frame;
}

Result<std::vector<Frame>> decode_frames(const std::vector<std::string>& texts) {
    std::vector<Frame> out;
    out.reserve(texts.size());
    for (const auto& t : texts) {
        auto f = decode_frame_b64(t);
        if (!f) return f.error();
        out.push_back(std::move(f).value());
    }
    return out;
}

}  // namespace hv::longshot
