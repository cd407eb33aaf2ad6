// Draws lines of text into frames for OCR fixtures: glyphs of the system's CJK font
// rasterised by stb_truetype (header-only), blended over whatever the frame holds.
//
// Test and benchmark support only; the product never renders text itself. Units are
// frame pixels; `px` is the font size (em height) in pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "win_cap/frame.h"

namespace hv::test {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

inline void fill_rect(Frame& f, int x, int y, int w, int h, Rgb c) {
    for (int yy = std::max(y, 0); yy < std::min<int>(y + h, f.height); ++yy)
        for (int xx = std::max(x, 0); xx < std::min<int>(x + w, f.width); ++xx) {
            uint8_t* p = f.row(yy) + xx * 4;
            p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = 255;
        }
}

inline Frame solid_frame(uint32_t w, uint32_t h, Rgb c) {
    Frame f{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
    fill_rect(f, 0, 0, int(w), int(h), c);
    return f;
}

// Decodes UTF-8 into code points; a bad byte becomes U+FFFD.
inline std::vector<uint32_t> utf8_code_points(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

class TextRenderer {
public:
    // Noto Sans CJK SC (face 2 of the collection that fonts-noto-cjk installs).
    static std::optional<TextRenderer> open(const std::string& path = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                            int face = 2) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        auto data = std::make_shared<std::vector<unsigned char>>(std::istreambuf_iterator<char>(in),
                                                                 std::istreambuf_iterator<char>());
        TextRenderer r;
        r.m_data = data;
        int off = stbtt_GetFontOffsetForIndex(data->data(), face);
        if (off < 0 || !stbtt_InitFont(&r.m_font, data->data(), off)) return std::nullopt;
        return r;
    }

    // Width in pixels of `text` at `px`.
    int measure(std::string_view text, float px) const {
        float scale = stbtt_ScaleForMappingEmToPixels(&m_font, px);
        float x = 0;
        for (uint32_t cp : utf8_code_points(text)) {
            int adv = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&m_font, int(cp), &adv, &lsb);
            x += adv * scale;
        }
        return int(std::ceil(x));
    }

    // Draws `text` with its top-left corner of the em box at (x, top).
    void draw(Frame& f, int x, int top, std::string_view text, float px, Rgb colour) const {
        float scale = stbtt_ScaleForMappingEmToPixels(&m_font, px);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&m_font, &ascent, &descent, &gap);
        // The em box of CJK fonts runs from ascent - (ascent - descent - em)/2 roughly; use
        // 0.88 em above the baseline, as Noto CJK's ideographic box does.
        float baseline = top + 0.88f * px;
        float pen = float(x);
        std::vector<unsigned char> glyph;
        for (uint32_t cp : utf8_code_points(text)) {
            int adv = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&m_font, int(cp), &adv, &lsb);
            float sub = pen - std::floor(pen);
            int x0, y0, x1, y1;
            stbtt_GetCodepointBitmapBoxSubpixel(&m_font, int(cp), scale, scale, sub, 0, &x0, &y0, &x1, &y1);
            int gw = x1 - x0, gh = y1 - y0;
            if (gw > 0 && gh > 0) {
                glyph.assign(size_t(gw) * gh, 0);
                stbtt_MakeCodepointBitmapSubpixel(&m_font, glyph.data(), gw, gh, gw, scale, scale, sub, 0, int(cp));
                int ox = int(std::floor(pen)) + x0, oy = int(std::lround(baseline)) + y0;
                for (int gy = 0; gy < gh; ++gy) {
                    int fy = oy + gy;
                    if (fy < 0 || fy >= int(f.height)) continue;
                    for (int gx = 0; gx < gw; ++gx) {
                        int fx = ox + gx;
                        if (fx < 0 || fx >= int(f.width)) continue;
                        unsigned a = glyph[size_t(gy) * gw + gx];
                        if (!a) continue;
                        uint8_t* p = f.row(fy) + fx * 4;
                        p[0] = uint8_t((p[0] * (255 - a) + colour.b * a) / 255);
                        p[1] = uint8_t((p[1] * (255 - a) + colour.g * a) / 255);
                        p[2] = uint8_t((p[2] * (255 - a) + colour.r * a) / 255);
                    }
                }
            }
            pen += adv * scale;
        }
    }

private:
    TextRenderer() = default;
    std::shared_ptr<std::vector<unsigned char>> m_data;
    stbtt_fontinfo m_font{};
};

}  // namespace hv::test
