#include "ocr_prep/prepare.h"

#include "core/pixels.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hv {
namespace ocr_prep {
namespace {

// Nearest integer, halves away from zero (std::round), in single precision.
int32_t nearest(float v) { return static_cast<int32_t>(std::round(v)); }

// Light marks count as text on a dark theme only on a background darker than
// this; on a light one a small step (a white bubble on light grey) would
// otherwise be stretched into a black band.
constexpr unsigned kDarkBackground = 112;
// On a lighter background (a blue panel, a coloured button) light marks count as
// text when they stand out from it this much: white text on #5a8dff does, a white
// bubble on a light grey list (a step of 10) does not.
constexpr unsigned kLightMarkContrast = 32;
// Half the window of the background estimate, in pixels of the picture being
// prepared: wider than half of any stroke of chat text after enlargement, narrower
// than the padding between a bubble's edge and its text, and than half the gap
// between an avatar and its bubble (which would otherwise come out as a stroke).
constexpr uint32_t kFlattenRadius = 4;

// Running maximum (or minimum) over windows of 2r+1 along one line of n values
// read with `step`, by van Herk / Gil-Werman: three comparisons per value whatever
// r is. `g` and `hbuf` are scratch.
template <bool kMax>
void line_extreme(const uint8_t* in, size_t step, uint8_t* out, size_t out_step, size_t n, uint32_t r,
                  std::vector<uint8_t>& g, std::vector<uint8_t>& hbuf) {
    constexpr uint8_t kNeutral = kMax ? 0 : 255;
    auto pick = [](uint8_t a, uint8_t b) { return kMax ? std::max(a, b) : std::min(a, b); };
    const size_t k = 2 * size_t(r) + 1;
    const size_t padded = ((n + 2 * r + k - 1) / k) * k;
    g.assign(padded, kNeutral);
    hbuf.assign(padded, kNeutral);
    // padded[i] = in[i - r]; values outside the line are neutral
    auto at = [&](size_t i) -> uint8_t { return (i >= r && i - r < n) ? in[(i - r) * step] : kNeutral; };
    for (size_t b = 0; b < padded; b += k) {
        g[b] = at(b);
        for (size_t i = 1; i < k; ++i) g[b + i] = pick(g[b + i - 1], at(b + i));
        hbuf[b + k - 1] = at(b + k - 1);
        for (size_t i = k - 1; i-- > 0;) hbuf[b + i] = pick(hbuf[b + i + 1], at(b + i));
    }
    // window of output x covers padded indices x .. x + 2r
    for (size_t x = 0; x < n; ++x) out[x * out_step] = pick(hbuf[x], g[x + 2 * r]);
}

template <bool kMax>
std::vector<uint8_t> filter_extreme(const uint8_t* grey, uint32_t w, uint32_t h, uint32_t r) {
    std::vector<uint8_t> rows(size_t(w) * h), out(size_t(w) * h);
    std::vector<uint8_t> g, hb;
    for (uint32_t y = 0; y < h; ++y)
        line_extreme<kMax>(grey + size_t(y) * w, 1, rows.data() + size_t(y) * w, 1, w, r, g, hb);
    for (uint32_t x = 0; x < w; ++x) line_extreme<kMax>(rows.data() + x, w, out.data() + x, w, h, r, g, hb);
    return out;
}

}  // namespace

float enlargement_scale(uint32_t width, const OcrPrepOptions& o) {
    if (!(o.min_text_px > 0.0f) || !(o.max_scale > 1.0f) || width == 0) return 1.0f;
    float w = static_cast<float>(width);
    float s = o.min_text_px / (w / 23.0f);
    s = std::min(s, o.max_scale);
    s = std::min(s, 4000.0f / w);
    s = std::max(s, 1.0f);
    return s > 1.05f ? s : 1.0f;
}

uint32_t measured_line_rows(const uint8_t* grey, uint32_t w, uint32_t h) {
    std::vector<uint32_t> runs;
    uint32_t run = 0;
    for (uint32_t y = 0; y <= h; ++y) {
        bool ink = false;
        if (y < h && w > 0) {
            auto [mn, mx] = std::minmax_element(grey + size_t(y) * w, grey + size_t(y + 1) * w);
            ink = int(*mx) - int(*mn) >= 24;
        }
        if (ink) {
            ++run;
            continue;
        }
        if (run >= 4) runs.push_back(run);
        run = 0;
    }
    if (runs.empty()) return 0;
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    return runs[runs.size() / 2];
}

std::vector<uint8_t> resample_bilinear(const uint8_t* src, size_t stride, uint32_t w, uint32_t h, uint32_t w2,
                                       uint32_t h2) {
    std::vector<uint8_t> out(size_t(w2) * h2 * 4);
    const float rx = float(w) / float(w2), ry = float(h) / float(h2);
    // Column taps are the same for every row: compute them once.
    std::vector<uint32_t> x0s(w2), x1s(w2);
    std::vector<float> fxs(w2);
    for (uint32_t x = 0; x < w2; ++x) {
        float sx = (float(x) + 0.5f) * rx - 0.5f;
        int64_t x0 = std::max<int64_t>(static_cast<int64_t>(std::floor(sx)), 0);
        x0 = std::min<int64_t>(x0, w - 1);
        x0s[x] = uint32_t(x0);
        x1s[x] = std::min<uint32_t>(uint32_t(x0) + 1, w - 1);
        fxs[x] = std::clamp(sx - float(x0), 0.0f, 1.0f);
    }
    for (uint32_t y = 0; y < h2; ++y) {
        float sy = (float(y) + 0.5f) * ry - 0.5f;
        int64_t y0i = std::max<int64_t>(static_cast<int64_t>(std::floor(sy)), 0);
        y0i = std::min<int64_t>(y0i, h - 1);
        uint32_t y0 = uint32_t(y0i), y1 = std::min<uint32_t>(y0 + 1, h - 1);
        float fy = std::clamp(sy - float(y0), 0.0f, 1.0f);
        const uint8_t* r0 = src + size_t(y0) * stride;
        const uint8_t* r1 = src + size_t(y1) * stride;
        uint8_t* o = out.data() + size_t(y) * w2 * 4;
        for (uint32_t x = 0; x < w2; ++x) {
            const uint8_t* a = r0 + size_t(x0s[x]) * 4;
            const uint8_t* b = r0 + size_t(x1s[x]) * 4;
            const uint8_t* c = r1 + size_t(x0s[x]) * 4;
            const uint8_t* d = r1 + size_t(x1s[x]) * 4;
            float fx = fxs[x];
            for (int ch = 0; ch < 3; ++ch) {
                float top = float(a[ch]) + (float(b[ch]) - float(a[ch])) * fx;
                float bottom = float(c[ch]) + (float(d[ch]) - float(c[ch])) * fx;
                float v = top + (bottom - top) * fy;
                o[x * 4 + ch] = uint8_t(std::clamp(nearest(v), 0, 255));
            }
            o[x * 4 + 3] = 255;
        }
    }
    return out;
}

std::vector<uint8_t> local_max(const uint8_t* grey, uint32_t w, uint32_t h, uint32_t r) {
    return filter_extreme<true>(grey, w, h, r);
}

std::vector<uint8_t> local_min(const uint8_t* grey, uint32_t w, uint32_t h, uint32_t r) {
    return filter_extreme<false>(grey, w, h, r);
}

std::vector<uint8_t> background_estimate(const uint8_t* grey, uint32_t w, uint32_t h, uint32_t r) {
    std::vector<uint8_t> dilated = local_max(grey, w, h, r);
    return local_min(dilated.data(), w, h, r);
}

std::vector<uint8_t> light_mark_background(const uint8_t* grey, uint32_t w, uint32_t h, uint32_t r) {
    std::vector<uint8_t> eroded = local_min(grey, w, h, r);
    return local_max(eroded.data(), w, h, r);
}

// Which side of a grey level most of a pixel's neighbourhood lies on, from
// coarse histograms (16 levels) of 4 × 4 blocks, merged over the 5 × 5 blocks
// around each block (a window of 20 pixels, centred within 2). A majority,
// unlike a mean, does not flip near the edge of a large area (a bubble on a
// darker list), so text close to a bubble's border keeps its polarity.
class Majority {
public:
    static constexpr uint32_t kBlock = 4, kReach = 2;

    Majority(const uint8_t* grey, uint32_t w, uint32_t h) : m_bw((w + kBlock - 1) / kBlock) {
        const uint32_t bh = (h + kBlock - 1) / kBlock;
        const size_t blocks = size_t(m_bw) * bh;
        std::vector<uint16_t> hist(blocks * 16, 0);
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x) ++hist[(size_t(y / kBlock) * m_bw + x / kBlock) * 16 + (grey[size_t(y) * w + x] >> 4)];
        // merged along rows, then along columns
        std::vector<uint32_t> across(blocks * 16, 0);
        for (uint32_t by = 0; by < bh; ++by)
            for (uint32_t bx = 0; bx < m_bw; ++bx) {
                uint32_t* o = &across[(size_t(by) * m_bw + bx) * 16];
                for (uint32_t nx = bx > kReach ? bx - kReach : 0; nx <= std::min(bx + kReach, m_bw - 1); ++nx) {
                    const uint16_t* in = &hist[(size_t(by) * m_bw + nx) * 16];
                    for (int k = 0; k < 16; ++k) o[k] += in[k];
                }
            }
        m_cum.assign(blocks * 17, 0);
        for (uint32_t by = 0; by < bh; ++by)
            for (uint32_t bx = 0; bx < m_bw; ++bx) {
                uint32_t merged[16] = {};
                for (uint32_t ny = by > kReach ? by - kReach : 0; ny <= std::min(by + kReach, bh - 1); ++ny) {
                    const uint32_t* in = &across[(size_t(ny) * m_bw + bx) * 16];
                    for (int k = 0; k < 16; ++k) merged[k] += in[k];
                }
                uint32_t* c = &m_cum[(size_t(by) * m_bw + bx) * 17];
                for (int k = 0; k < 16; ++k) c[k + 1] = c[k] + merged[k];
            }
    }

    // Whether much of the neighbourhood of (x, y), 9 parts in 20 or more, is
    // lighter than `level`. The light area next to a dark one (a bubble's border)
    // covers that much, while light text covers less of its dark background. Two
    // lines of dense 12 px text on a dark bubble cover more than a third, and a
    // third left dark specks between the lines that cost the next line its start.
    bool much_lighter(uint32_t x, uint32_t y, unsigned level) const {
        const uint32_t* c = &m_cum[(size_t(y / kBlock) * m_bw + x / kBlock) * 17];
        const uint32_t total = c[16], lighter = total - c[(level >> 4) + 1];
        return 20 * lighter >= 9 * total;
    }

private:
    uint32_t m_bw;
    std::vector<uint32_t> m_cum;  // per block: counts of the merged histogram below each level
};

void flatten_background(uint8_t* grey, uint32_t w, uint32_t h, uint32_t radius) {
    if (w == 0 || h == 0) return;
    // Two backgrounds per pixel: the one dark marks stand on (closing) and the one
    // light marks stand on (opening). Which one the text stands on follows from
    // the neighbourhood: marks cover less of it than their background.
    const std::vector<uint8_t> under_dark = background_estimate(grey, w, h, radius);
    const std::vector<uint8_t> under_light = light_mark_background(grey, w, h, radius);
    const Majority majority(grey, w, h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            const size_t i = size_t(y) * w + x;
            const unsigned g = grey[i], bd = under_dark[i], bl = under_light[i];
            const bool light_marks = bl < kDarkBackground || bd >= bl + kLightMarkContrast;
            if (!light_marks || majority.much_lighter(x, y, (bd + bl) / 2)) {
                // dark marks on a lighter background: divided by it, the background turns white
                if (bd == 0 || bd == 255) continue;
                grey[i] = uint8_t(std::min<unsigned>(255u, (g * 255u + bd / 2) / bd));
            } else {
                // light marks on a dark background (a dark theme): dark marks on white
                grey[i] = uint8_t(255u - std::min<unsigned>(255u, ((g - bl) * 255u + (255u - bl) / 2) / (255u - bl)));
            }
        }
}

bool stretch_contrast(uint8_t* grey, size_t n) {
    std::array<uint32_t, 256> hist{};
    for (size_t i = 0; i < n; ++i) ++hist[grey[i]];
    const uint32_t low_target = static_cast<uint32_t>(0.05f * float(n));
    const uint32_t high_target = static_cast<uint32_t>(0.95f * float(n));
    int lo = -1, hi = -1;
    uint64_t acc = 0;
    for (int b = 0; b < 256; ++b) {
        acc += hist[b];
        if (lo < 0 && acc >= low_target) lo = b;
        if (hi < 0 && acc >= high_target) hi = b;
    }
    if (lo < 0) lo = 0;
    if (hi < 0) hi = 255;
    if (hi - lo <= 8) return false;
    std::array<uint8_t, 256> map{};
    const float span = float(hi - lo);
    for (int g = 0; g < 256; ++g) {
        float v = ((float(g) - float(lo)) / span) * 255.0f;
        map[g] = uint8_t(std::clamp(v, 0.0f, 255.0f));
    }
    for (size_t i = 0; i < n; ++i) grey[i] = map[grey[i]];
    return true;
}

uint8_t otsu_threshold(const uint8_t* grey, size_t n) {
    std::array<uint32_t, 256> hist{};
    for (size_t i = 0; i < n; ++i) ++hist[grey[i]];
    double total = 0;
    for (int i = 0; i < 256; ++i) total += double(i) * hist[i];
    int t = 128;
    double best = 0, wb = 0, sumb = 0;
    for (int i = 0; i < 256; ++i) {
        wb += hist[i];
        sumb += double(i) * hist[i];
        if (wb == 0) continue;
        double wf = double(n) - wb;
        if (wf == 0) break;
        double mb = sumb / wb, mf = (total - sumb) / wf;
        double sigma = wb * wf * (mb - mf) * (mb - mf);
        if (sigma > best) {
            best = sigma;
            t = i;
        }
    }
    return uint8_t(t);
}

}  // namespace ocr_prep

Frame prepare_for_ocr(const Frame& in, const OcrPrepOptions& o) {
    if (in.empty()) return in;
    // A frame whose buffer is short would be read past its end: treat it as empty.
    if (in.bgra.size() < size_t(in.width) * in.height * 4) return in;

    uint32_t w = in.width, h = in.height;
    std::vector<uint8_t> enlarged;
    const uint8_t* px = in.bgra.data();
    size_t stride = in.stride();
    float s = ocr_prep::enlargement_scale(w, o);
    if (s > 1.0f) {
        std::vector<uint8_t> g(size_t(w) * h);
        bgra_to_grey(px, stride, w, h, g.data());
        if (ocr_prep::measured_line_rows(g.data(), w, h) >= 10) s = 1.0f;
    }
    if (s > 1.0f) {
        uint32_t w2 = uint32_t(std::max(ocr_prep::nearest(s * float(w)), 1));
        uint32_t h2 = uint32_t(std::max(ocr_prep::nearest(s * float(h)), 1));
        enlarged = ocr_prep::resample_bilinear(px, stride, w, h, w2, h2);
        px = enlarged.data();
        w = w2, h = h2;
        stride = size_t(w) * 4;
    }

    const size_t n = size_t(w) * h;
    std::vector<uint8_t> grey(n);
    bgra_to_grey(px, stride, w, h, grey.data());
    enlarged = {};
    if (o.flatten_background) ocr_prep::flatten_background(grey.data(), w, h, ocr_prep::kFlattenRadius);
    ocr_prep::stretch_contrast(grey.data(), n);
    if (o.binarize) {
        uint8_t t = ocr_prep::otsu_threshold(grey.data(), n);
        for (auto& g : grey) g = g > t ? 255 : 0;
    }

    Frame out{w, h, std::vector<uint8_t>(n * 4)};
    uint8_t* d = out.bgra.data();
    for (size_t i = 0; i < n; ++i, d += 4) d[0] = d[1] = d[2] = grey[i], d[3] = 255;
    return out;
}

}  // namespace hv
