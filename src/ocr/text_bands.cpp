#include <algorithm>
#include <cstdint>

#include "ocr/system_channel.h"

namespace hv {
namespace {

// A row is flat when none of its pixels is this many levels darker than its
// lightest one (leaving out the rules below).
constexpr int kFlatSpread = 24;
// Dark runs down one column longer than this are rules (a panel's or a table's
// border, a divider between the rail and the page), not text: they would keep
// every row they cross from being flat and so join a whole screen into one band,
// which the recogniser then segments into columns and blocks on its own, losing
// lines. Three lines of 16 px text enlarged twice are about this high; a
// character's stroke is far shorter.
constexpr uint32_t kRuleRows = 96;
// Rows added above and below each band: the recogniser wants some white around text.
constexpr uint32_t kBandMargin = 6;
// Bands lower than this hold no readable text (rules, borders).
constexpr uint32_t kMinBandRows = 6;
// Text lines this high or lower are read at twice their size. Exact doubling:
// on the chat corpus, factors of 1.5, 1.8, 2.2, 2.5 and 3 (leptonica's general
// interpolation) and sizes fitted to the line height all read fewer lines right.
constexpr uint32_t kSmallLineRows = 20;
// Cells narrower than this are rules (a table head's column separators), not text.
constexpr uint32_t kMinCellColumns = 3;
// Gaps between cells are at least this wide, whatever the line height: a blank
// between words is narrower.
constexpr uint32_t kMinCellGap = 12;

// A row of `dark` with ink across most of its width: a horizontal rule.
bool is_rule_row(const uint8_t* d, uint32_t w) { return 10 * uint64_t(std::count(d, d + w, uint8_t(1))) > 6 * uint64_t(w); }

// The cells of rows [top, bottom) of `dark`: runs of columns with ink, split at
// gaps at least `gap` wide. Rows with ink across most of the width (a horizontal
// rule) are left out, or they would bridge every gap.
std::vector<std::pair<uint32_t, uint32_t>> band_cells(const std::vector<uint8_t>& dark, uint32_t w, uint32_t top,
                                                      uint32_t bottom, uint32_t gap) {
    std::vector<uint8_t> ink(w, 0);
    for (uint32_t y = top; y < bottom; ++y) {
        const uint8_t* d = dark.data() + size_t(y) * w;
        if (is_rule_row(d, w)) continue;
        for (uint32_t x = 0; x < w; ++x) ink[x] |= d[x];
    }
    std::vector<std::pair<uint32_t, uint32_t>> cells;
    uint32_t x = 0;
    while (x < w) {
        while (x < w && !ink[x]) ++x;
        if (x == w) break;
        uint32_t start = x, end = x;
        // the cell goes on while the next ink is nearer than `gap`
        while (x < w) {
            if (ink[x]) {
                end = ++x;
                continue;
            }
            uint32_t next = x;
            while (next < w && !ink[next]) ++next;
            if (next == w || next - end >= gap) break;
            x = next;
        }
        x = end;
        if (end - start >= kMinCellColumns) cells.emplace_back(start, end);
    }
    return cells;
}

}  // namespace

std::vector<TextBand> find_text_bands(const uint8_t* grey, uint32_t w, uint32_t h) {
    // dark[y * w + x]: the pixel is kFlatSpread darker than its row's lightest
    std::vector<uint8_t> dark(size_t(w) * h);
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* r = grey + size_t(y) * w;
        const int mx = *std::max_element(r, r + w);
        for (uint32_t x = 0; x < w; ++x) dark[size_t(y) * w + x] = int(r[x]) <= mx - kFlatSpread;
    }
    // Rules: long runs of dark down a column, cleared.
    std::vector<uint32_t> run(w, 0);
    for (uint32_t y = 0; y <= h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            if (y < h && dark[size_t(y) * w + x]) {
                ++run[x];
                continue;
            }
            if (run[x] > kRuleRows)
                for (uint32_t k = y - run[x]; k < y; ++k) dark[size_t(k) * w + x] = 0;
            run[x] = 0;
        }
    std::vector<TextBand> raw;
    bool in = false;
    uint32_t start = 0;
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* d = dark.data() + size_t(y) * w;
        bool flat = std::find(d, d + w, uint8_t(1)) == d + w;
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
        TextBand m{b.top > kBandMargin ? b.top - kBandMargin : 0, std::min(h, b.bottom + kBandMargin), 0, {}};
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
        out[i].cells = band_cells(dark, w, out[i].top, out[i].bottom, std::max(kMinCellGap, out[i].line_rows));
        // runs of rows with ink within each cell, [top, bottom)
        std::vector<std::vector<std::pair<uint32_t, uint32_t>>> cell_runs;
        std::vector<uint32_t> runs;
        for (const auto& [x0, x1] : out[i].cells) {
            cell_runs.emplace_back();
            uint32_t run = 0;
            for (uint32_t y = out[i].top; y <= out[i].bottom; ++y) {
                const uint8_t* d = dark.data() + size_t(y) * w;
                if (y < out[i].bottom && !is_rule_row(d, w) && std::find(d + x0, d + x1, uint8_t(1)) != d + x1) {
                    ++run;
                    continue;
                }
                if (run >= kMinBandRows) {
                    runs.push_back(run);
                    cell_runs.back().push_back({y - run, y});
                }
                run = 0;
            }
        }
        if (!runs.empty()) {
            std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
            out[i].cell_line_rows = runs[runs.size() / 2];
        }
        out[i].one_line_cells = std::all_of(cell_runs.begin(), cell_runs.end(), [](const auto& r) { return r.size() <= 1; });
        out[i].same_line_counts = std::all_of(cell_runs.begin(), cell_runs.end(), [&](const auto& r) { return r.size() == cell_runs.front().size(); });
    }
    return out;
}

float band_scale(const TextBand& b) { return b.line_rows > 0 && b.line_rows <= kSmallLineRows ? 2.0f : 1.0f; }

float cell_scale(const TextBand& b) {
    const uint32_t rows = b.cell_line_rows ? b.cell_line_rows : b.line_rows;
    return rows > 0 && rows <= kSmallLineRows ? 2.0f : 1.0f;
}

}  // namespace hv
