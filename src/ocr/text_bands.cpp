#include <algorithm>

#include "ocr/system_channel.h"

namespace hv {
namespace {

// A row is flat when its grey values span fewer than this many levels.
constexpr int kFlatSpread = 24;
// Rows added above and below each band: the recogniser wants some white around text.
constexpr uint32_t kBandMargin = 6;
// Bands lower than this hold no readable text (rules, borders).
constexpr uint32_t kMinBandRows = 6;
// Text lines this high or lower are read at twice their size. Exact doubling:
// on the chat corpus, factors of 1.5, 1.8, 2.2, 2.5 and 3 (leptonica's general
// interpolation) and sizes fitted to the line height all read fewer lines right.
constexpr uint32_t kSmallLineRows = 20;

}  // namespace

std::vector<TextBand> find_text_bands(const uint8_t* grey, uint32_t w, uint32_t h) {
    std::vector<TextBand> raw;
    bool in = false;
    uint32_t start = 0;
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* r = grey + size_t(y) * w;
        auto [mn, mx] = std::minmax_element(r, r + w);
        bool flat = int(*mx) - int(*mn) < kFlatSpread;
        if (!flat && !in) in = true, start = y;
        if (flat && in) {
            in = false;
            raw.push_back({start, y});
        }
    }
    if (in) raw.push_back({start, h});
    std::vector<TextBand> out;
    std::vector<std::vector<uint32_t>> heights;
    for (const auto& b : raw) {
        if (b.bottom - b.top < kMinBandRows) continue;
        TextBand m{b.top > kBandMargin ? b.top - kBandMargin : 0, std::min(h, b.bottom + kBandMargin)};
        if (!out.empty() && m.top <= out.back().bottom) {
            out.back().bottom = m.bottom;
        } else {
            out.push_back(m);
            heights.emplace_back();
        }
        heights.back().push_back(b.bottom - b.top);
    }
    for (size_t i = 0; i < out.size(); ++i) {
        auto& v = heights[i];
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        out[i].line_rows = v[v.size() / 2];
    }
    return out;
}

float band_scale(const TextBand& b) { return b.line_rows > 0 && b.line_rows <= kSmallLineRows ? 2.0f : 1.0f; }

}  // namespace hv
