/*
 * Finds the vertical shift at which the lower rows of one frame best match the upper rows of its
 * neighbour. stitch_probe decodes the texts and probe_report walks the pairs; probe_pair searches
 * each pair once per scroll direction, and probe_search ranks the shifts by overlap_cost. The
 * acceptance limits in both searching functions are on the scale of that cost, so changing its
 * formula means retuning them. A pair that cannot be placed is reported as failed and the walk
 * goes on.
 */
#include "longshot/stitch_probe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "longshot/frame_decode.h"

namespace hv::longshot {
namespace {

std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

}  // namespace

std::optional<OverlapCost> overlap_cost(const GreyFrame& A, const GreyFrame& B, uint32_t h, uint32_t s) {
    // The order matters: s ≥ h is ruled out before h - s is computed, which would wrap in unsigned
    // arithmetic.
    if (s == 0 || s >= h || h - s < 12) return std::nullopt;
    const uint32_t cols = uint32_t(uint64_t(A.width) * 9 / 10);
    uint64_t visited = 0, used = 0;
    double diff = 0, texture_sum = 0;
    for (uint32_t i = 0; i < h - s; i += 2) {
        const uint8_t* ra = A.row(s + i);
        const uint8_t* rb = B.row(i);
        float sq = 0;
        for (uint32_t x = 0; x < cols; x += 3) {
            ++visited;
            const int a = ra[x], b = rb[x];
            // Blank paper matching blank paper proves nothing, so such pairs count as visited but
            // not as used; otherwise mostly white overlaps would look cheap.
            if (a >= 247 && b >= 247) continue;
            ++used;
            diff += std::abs(a - b);
            const float da = float(a) - 127.5f, db = float(b) - 127.5f;
            sq += da * da + db * db;
        }
        texture_sum += std::sqrt(double(sq) / 6.0);
    }
    if (used < 200) return std::nullopt;
    // Dividing by texture makes the same grey difference weigh more on flat rows than on busy
    // ones. With used = 1000, diff = 5000 and texture_sum = 2500, texture is 20 and the cost is 5
    // / 20 * 100 = 25. The floor of 1 prevents division by a vanishing texture.
    const double texture = std::max(1.0, 8.0 * texture_sum / double(used));
    const float cost = float(diff / double(used)) / float(texture) * 100.0f;
    return OverlapCost{cost, float(double(used) / double(visited))};
}

std::optional<ProbeMatch> probe_search(const GreyFrame& A, const GreyFrame& B, uint32_t limit) {
    const uint32_t h = A.height;
    if (A.width == 0 || h < 64 || B.width != A.width || B.height != h) return std::nullopt;
    if (A.pixels.size() != size_t(A.width) * h || B.pixels.size() != A.pixels.size()) return std::nullopt;
    // h is at least 64 here, so the subtraction cannot wrap, and every shift tried leaves at least
    // 13 rows, enough for overlap_cost.
    limit = std::min(limit, h - 13);
    if (limit < 8) return std::nullopt;

    struct Coarse {
        float cost;
        uint32_t s;
    };
    std::vector<Coarse> coarse;
    for (uint32_t s = 8; s <= limit; s += 2)
        if (auto c = overlap_cost(A, B, h, s)) coarse.push_back({c->cost, s});
    if (coarse.empty()) return std::nullopt;
    // Stable sorting keeps the smaller shift first among equal costs.
    std::stable_sort(coarse.begin(), coarse.end(), [](const Coarse& x, const Coarse& y) { return x.cost < y.cost; });

    struct Fine {
        float cost, ev;
        uint32_t t;
    };
    std::vector<Fine> fine;
    for (size_t k = 0; k < coarse.size() && k < 8; ++k)
        for (int dt = -2; dt <= 2; ++dt) {
            // Signed arithmetic, with the range checked before the cast back. Neighbouring coarse
            // shifts may propose the same t twice, which only repeats an entry.
            int64_t t = int64_t(coarse[k].s) + dt;
            if (t < 8 || t > int64_t(limit)) continue;
            if (auto c = overlap_cost(A, B, h, uint32_t(t))) fine.push_back({c->cost, c->ev, uint32_t(t)});
        }
    std::stable_sort(fine.begin(), fine.end(), [](const Fine& x, const Fine& y) { return x.cost < y.cost; });
    // The cheapest match with enough evidence wins; one with little evidence is passed over unless
    // its cost is at most 4.
    for (const auto& f : fine)
        if (f.cost <= 4.0f || f.ev >= 0.05f) return ProbeMatch{h - f.t, f.t, f.cost, f.ev};
    return std::nullopt;
}

std::optional<ProbePlacement> probe_pair(const Frame& earlier, const Frame& later, bool loose) {
    const uint32_t h = earlier.height;
    if (earlier.width != later.width || h != later.height || earlier.width == 0 || h < 64) return std::nullopt;
    const GreyFrame g1 = to_grey(earlier), g2 = to_grey(later);
    // At least a quarter of the height must stay shared: 800 rows give a margin of 200 and shifts
    // up to 600, while 64 rows give 24 and 40.
    const uint32_t margin = std::max<uint32_t>(h / 4, 24);
    const uint32_t limit = h - margin;
    const float threshold = loose ? 24.0f : 20.0f;
    auto accepted = [&](const std::optional<ProbeMatch>& m) {
        return m && m->cost <= threshold && (m->cost <= 4.0f || m->ev >= 0.05f);
    };
    // Swapping the frames turns a scroll the other way into the same search.
    std::optional<ProbeMatch> down = probe_search(g1, g2, limit), up = probe_search(g2, g1, limit);
    const bool down_ok = accepted(down), up_ok = accepted(up);
    auto note = [&](const char* dir, const ProbeMatch& m) {
        return std::string(dir) + " s=" + std::to_string(m.offset) + " shift=" + std::to_string(m.shift) +
               " cost=" + fixed(m.cost, 1) + " ev=" + fixed(m.ev, 2) + (loose ? " loose" : "");
    };
    if (!down_ok && !up_ok) return std::nullopt;
    bool use_up;
    // When both directions pass, the larger overlap wins, then the lower cost, with up taking an
    // exact tie: offsets 570 down and 600 up choose up.
    if (down_ok && up_ok)
        use_up = up->offset != down->offset ? up->offset > down->offset : up->cost <= down->cost;
    else
        use_up = up_ok;
    const ProbeMatch& m = use_up ? *up : *down;
    return ProbePlacement{m.offset, note(use_up ? "up" : "down", m)};
}

nlohmann::json probe_report(const std::vector<Frame>& frames) {
    nlohmann::json pairs = nlohmann::json::array();
    for (size_t i = 1; i < frames.size(); ++i) {
        std::optional<ProbePlacement> r = probe_pair(frames[i - 1], frames[i], false);
        bool loose = false;
        if (!r) {
            // Only the threshold differs on this second try: a best cost of 22 fails the strict
            // call and passes here, marked loose.
            r = probe_pair(frames[i - 1], frames[i], true);
            loose = r.has_value();
        }
        // Frames are numbered from 1 in the report, so i = 1 is the pair of #1 and #2.
        pairs.push_back({{"pair", "#" + std::to_string(i) + "\u2192#" + std::to_string(i + 1)},
                         {"offset", r ? nlohmann::json(r->offset) : nlohmann::json(nullptr)},
                         {"ok", r.has_value()},
                         {"note", r ? r->note : std::string("定位失败（该帧会被丢弃）")},
                         {"loose", loose}});
    }
    return {{"pairs", pairs}, {"count", frames.size()}};
}

Result<nlohmann::json> stitch_probe(const std::vector<std::string>& texts) {
    if (texts.size() < 2) return Error{"至少需要 2 帧"};
    auto frames = decode_frames(texts);
    if (!frames) return frames.error();
    return probe_report(*frames);
}

}  // namespace hv::longshot
