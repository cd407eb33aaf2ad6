#include "longshot/shift_measure.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>

#include "longshot/sad.h"

namespace hv::longshot {
namespace {

constexpr uint32_t kBandRows = 56;
constexpr uint32_t kMinHeight = 160;
constexpr int kEdge = 6;              // grey step that counts as texture
constexpr uint32_t kActiveEdges = 2;  // textured samples that make a row count
constexpr double kCandidateScore = 25.0;
constexpr double kAcceptScore = 8.0;
constexpr double kOverlapLimit = 12.0;  // mean difference over the whole overlap
constexpr size_t kMaxNearTies = 8;  // band candidates judged by the whole overlap
constexpr double kInvalid = std::numeric_limits<double>::infinity();

// Row profiles of the measured columns: each value is the mean of four adjacent
// grey pixels, so thin strokes are kept while a row costs a quarter of its width.
struct Profile {
    uint32_t h = 0, len = 0;
    std::vector<uint8_t> sig;      // h × len
    std::vector<uint16_t> edges;   // per row: samples that differ from a neighbour
    const uint8_t* row(uint32_t r) const { return sig.data() + size_t(r) * len; }
    bool active(uint32_t r) const { return edges[r] >= kActiveEdges; }
};

Profile make_profile(const GreyFrame& g, uint32_t bw) {
    Profile p;
    p.h = g.height;
    p.len = (bw + 3) / 4;
    p.sig.resize(size_t(p.h) * p.len);
    p.edges.assign(p.h, 0);
    for (uint32_t r = 0; r < p.h; ++r) {
        const uint8_t* src = g.row(r);
        uint8_t* dst = p.sig.data() + size_t(r) * p.len;
        for (uint32_t i = 0; i < p.len; ++i) {
            uint32_t x0 = i * 4, x1 = std::min(x0 + 4, bw), s = 0;
            for (uint32_t x = x0; x < x1; ++x) s += src[x];
            dst[i] = static_cast<uint8_t>(s / (x1 - x0));
        }
        const uint8_t* up = r ? dst - p.len : nullptr;
        uint16_t e = 0;
        for (uint32_t i = 0; i < p.len; ++i) {
            bool tex = (i && std::abs(int(dst[i]) - int(dst[i - 1])) >= kEdge) ||
                       (up && std::abs(int(dst[i]) - int(up[i])) >= kEdge);
            e += tex;
        }
        p.edges[r] = e;
    }
    return p;
}

struct Area {
    uint32_t t0, t1;  // rows [t0, t1) move; the rest is fixed bar
};

// Mean difference of A's rows [t0 + d, t1) and B's rows [t0, t1 − d), over rows
// where either side has texture; kInvalid with fewer than 8 such rows.
double overlap_score(const Profile& a, const Profile& b, Area area, uint32_t d) {
    uint64_t sum = 0, rows = 0;
    for (uint32_t r = area.t0 + d; r < area.t1; ++r) {
        uint32_t rb = r - d;
        if (!a.active(r) && !b.active(rb)) continue;
        ++rows;
        sum += sad_u8(a.row(r), b.row(rb), a.len);
    }
    if (rows < 8) return kInvalid;
    return double(sum) / double(rows * a.len);
}

struct Candidate {
    uint32_t d;
    double score;
};

struct BandResult {
    BandMatch match;
    double overlap = kInvalid;
};

// The best shift of the band starting at row s of A, or nothing.
std::optional<BandResult> search_band(const Profile& a, const Profile& b, Area area, uint32_t s,
                                      std::vector<Candidate>& cands) {
    const uint64_t min_count = uint64_t(kBandRows) * a.len / 50;
    cands.clear();
    for (uint32_t d = 1; d <= s - area.t0; ++d) {
        uint64_t sum = 0, count = 0;
        for (uint32_t k = 0; k < kBandRows; ++k) {
            uint32_t ra = s + k, rb = s + k - d;
            if (!a.active(ra) && !b.active(rb)) continue;
            count += a.len;
            sum += sad_u8(a.row(ra), b.row(rb), a.len);
        }
        if (count == 0 || count < min_count) continue;
        double score = double(sum) / double(count);
        if (score <= kCandidateScore) cands.push_back({d, score});
    }
    if (cands.empty()) return std::nullopt;

    // The band alone cannot tell a run of identical bubbles or a blank stretch
    // from the real shift: its best few shifts (the near-ties among them first)
    // are judged by the whole overlap; without a usable overlap the smallest of
    // the near-ties wins.
    double best = kInvalid;
    for (const auto& c : cands) best = std::min(best, c.score);
    const double tie = best * 1.02 + 0.01;
    std::stable_sort(cands.begin(), cands.end(), [](const Candidate& x, const Candidate& y) { return x.score < y.score; });
    BandResult out;
    Candidate pick = cands.front();
    for (const auto& c : cands)
        if (c.score <= tie && c.d < pick.d) pick = c;
    double pick_overlap = overlap_score(a, b, area, pick.d);
    for (size_t i = 0; i < cands.size() && i < kMaxNearTies; ++i) {
        const Candidate& c = cands[i];
        double o = overlap_score(a, b, area, c.d);
        if (o < pick_overlap || (o == pick_overlap && c.d < pick.d)) pick = c, pick_overlap = o;
    }
    out.match = {int32_t(pick.d), pick.score};
    out.overlap = pick_overlap;
    return out;
}

std::string format_score(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
    return s;
}

std::mutex g_slot_lock;
std::optional<Frame> g_slot;

}  // namespace

std::string measure_debug_line(const std::vector<BandMatch>& bands) {
    std::string s = "[measure] results=[";
    for (size_t i = 0; i < bands.size(); ++i) {
        if (i) s += ", ";
        s += "(" + std::to_string(bands[i].shift) + ", " + format_score(bands[i].score) + ")";
    }
    return s + "]";
}

ShiftOutcome measure_motion(const GreyFrame& A, const GreyFrame& B) {
    ShiftOutcome out;
    const uint32_t w = A.width, h = A.height;
    if (w == 0 || h < kMinHeight || B.width != w || B.height != h) return out;
    if (A.pixels.size() != size_t(w) * h || B.pixels.size() != A.pixels.size()) return out;
    const uint32_t bw = uint32_t(uint64_t(w) * 88 / 100);
    if (bw == 0) return out;

    const Profile a = make_profile(A, bw), b = make_profile(B, bw);
    const uint64_t same = a.len;  // a row is "the same" at a mean difference of at most 1
    uint32_t top = 0;
    while (top < h && sad_u8(a.row(top), b.row(top), a.len) <= same) ++top;
    if (top == h) {
        out.motion = Motion::Still;
        out.fixed_top = h;
        return out;
    }
    uint32_t bottom = 0;
    while (h - bottom - 1 > top && sad_u8(a.row(h - bottom - 1), b.row(h - bottom - 1), a.len) <= same) ++bottom;
    out.fixed_top = top;
    out.fixed_bottom = bottom;
    const Area area{top, h - bottom};
    if (area.t1 < area.t0 + 70) return out;

    struct Band {
        uint32_t s;
        double density;
    };
    std::vector<Band> bands;
    // Only bands reaching into the lower third: a scroll step keeps about a third
    // of the picture, so content higher up has left the later frame, and a band
    // there can only find look-alikes.
    const uint32_t lowest_start = area.t0 + (area.t1 - area.t0) * 2 / 3 > kBandRows
                                      ? area.t0 + (area.t1 - area.t0) * 2 / 3 - kBandRows
                                      : 0;
    for (uint32_t s = area.t1 - 60; s >= area.t0 + 10 && s >= lowest_start;) {
        uint64_t e = 0;
        for (uint32_t k = 0; k < kBandRows; ++k) e += a.edges[s + k];
        bands.push_back({s, a.len >= 2 ? double(e) / double(uint64_t(kBandRows) * a.len) : 0.0});
        s = s - area.t0 >= 28 ? s - 28 : area.t0;
    }
    std::stable_sort(bands.begin(), bands.end(), [](const Band& x, const Band& y) { return x.density > y.density; });
    std::vector<uint32_t> chosen;
    for (const auto& band : bands) {
        if (band.density < 0.03 || chosen.size() == 2) break;
        if (chosen.empty() || (band.s > chosen[0] ? band.s - chosen[0] : chosen[0] - band.s) >= 84) chosen.push_back(band.s);
    }
    if (chosen.empty()) return out;

    std::vector<Candidate> scratch;
    scratch.reserve(h);
    std::vector<BandResult> results;
    for (uint32_t s : chosen)
        if (auto r = search_band(a, b, area, s, scratch)) results.push_back(*r);
    for (const auto& r : results) out.bands.push_back(r.match);
    if (std::getenv("HV_MEASURE_DEBUG")) std::fprintf(stderr, "%s\n", measure_debug_line(out.bands).c_str());

    // One band: its shift when good enough. Two: the one that fits the whole
    // overlap better (the denser on a tie); good enough means a band score of at
    // most 8 and an overlap score of at most 12.
    std::optional<BandResult> pick;
    for (const auto& r : results)
        if (!pick || r.overlap < pick->overlap) pick = r;
    if (pick && pick->match.score > kAcceptScore && pick->overlap > kAcceptScore) pick.reset();
    if (!pick) return out;
    double overall = pick->overlap != kInvalid ? pick->overlap : overlap_score(a, b, area, uint32_t(pick->match.shift));
    if (overall != kInvalid && overall > kOverlapLimit) return out;
    out.motion = Motion::Moved;
    out.shift = pick->match.shift;
    return out;
}

std::optional<int32_t> measure_shift(const GreyFrame& earlier, const GreyFrame& later) {
    ShiftOutcome o = measure_motion(earlier, later);
    if (o.motion != Motion::Moved) return std::nullopt;
    return o.shift;
}

std::optional<int32_t> measure_since_last(const std::optional<Frame>& stored, const GreyFrame& current) {
    if (!stored || stored->width != current.width || stored->height != current.height) return std::nullopt;
    GreyFrame g = to_grey(*stored);
    const size_t want = size_t(stored->width) * stored->height * 4;
    // Grey against grey: a coloured picture that did not move is still unchanged.
    if (stored->bgra.size() == want && want >= 4 && mean_grey_diff(g, current) < 1.5f) return std::nullopt;
    return measure_shift(g, current);
}

std::optional<Frame> take_last_frame() {
    std::lock_guard<std::mutex> lock(g_slot_lock);
    std::optional<Frame> f = std::move(g_slot);
    g_slot.reset();
    return f;
}

void store_last_frame(std::optional<Frame> frame) {
    std::lock_guard<std::mutex> lock(g_slot_lock);
    g_slot = std::move(frame);
}

}  // namespace hv::longshot
