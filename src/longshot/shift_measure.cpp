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

constexpr uint32_t kMinHeight = 160;
constexpr uint32_t kCell = 8;          // pixels per profile cell
constexpr uint32_t kCoarse = 4;        // profile cells per coarse cell
constexpr int kEdge = 6;               // grey step between cells that counts as texture
constexpr uint32_t kActiveEdges = 2;   // textured cells that make a row active
constexpr uint32_t kMinRows = 8;       // active rows a shift needs to count
constexpr uint64_t kRowMatch = 3;      // mean cell difference up to which two rows line up
constexpr size_t kVerify = 12;         // coarse minima checked on the full profile

// Row profiles of the measured columns, the coarse cells, and which rows are active.
struct Profile {
    uint32_t h = 0, len = 0, clen = 0;
    std::vector<uint8_t> cells;    // h × len
    std::vector<uint8_t> coarse;   // h × clen, contiguous so an overlap is one run
    std::vector<uint8_t> active;   // per row, 0 or 1
    std::vector<uint32_t> prefix;  // active rows above row r, h + 1 entries
    const uint8_t* row(uint32_t r) const { return cells.data() + size_t(r) * len; }
    uint32_t active_in(uint32_t from, uint32_t to) const { return prefix[to] - prefix[from]; }
};

Profile make_profile(const GreyFrame& g, uint32_t bw) {
    Profile p;
    p.h = g.height;
    p.len = (bw + kCell - 1) / kCell;
    p.clen = (p.len + kCoarse - 1) / kCoarse;
    p.cells.resize(size_t(p.h) * p.len);
    p.coarse.resize(size_t(p.h) * p.clen);
    p.active.assign(p.h, 0);
    p.prefix.assign(size_t(p.h) + 1, 0);
    for (uint32_t r = 0; r < p.h; ++r) {
        uint8_t* dst = p.cells.data() + size_t(r) * p.len;
        cell_means8(g.row(r), bw, dst);
        const uint8_t* up = r ? dst - p.len : nullptr;
        uint32_t e = 0;
        for (uint32_t i = 0; i < p.len && e < kActiveEdges; ++i)
            e += (i && std::abs(int(dst[i]) - int(dst[i - 1])) >= kEdge) || (up && std::abs(int(dst[i]) - int(up[i])) >= kEdge);
        p.active[r] = e >= kActiveEdges;
        p.prefix[r + 1] = p.prefix[r] + p.active[r];
        uint8_t* c = p.coarse.data() + size_t(r) * p.clen;
        for (uint32_t k = 0; k < p.clen; ++k) {
            uint32_t s = 0, n = 0;
            for (uint32_t i = k * kCoarse; i < p.len && i < (k + 1) * kCoarse; ++i) s += dst[i], ++n;
            c[k] = uint8_t(s / n);
        }
    }
    return p;
}

// Cells of a floating overlay (a badge, a caret, an avatar column): content that
// stands at the same place in both frames although the picture moved. They are
// left out of every comparison, at both ends of a row pair; background cells stay,
// since content facing background is evidence against a shift. 0 drops, 0xFF keeps.
std::vector<uint8_t> overlay_mask(const Profile& a, const Profile& b) {
    uint32_t hist[256] = {};
    for (uint8_t v : a.cells) ++hist[v];
    const int bg = int(std::max_element(hist, hist + 256) - hist);
    std::vector<uint8_t> m(a.cells.size(), 0xFF);
    for (size_t i = 0; i < m.size(); ++i) {
        const int va = a.cells[i], vb = b.cells[i];
        if (std::abs(va - vb) <= 1 && std::abs(va - bg) > 2) m[i] = 0;
    }
    return m;
}

// A shift checked row by row over the whole overlap: A's rows [t0 + d, t1) against
// B's rows [t0, t1 − d), counting the row pairs where either side is active.
struct Checked {
    uint32_t d = 0;
    uint32_t matched = 0, differ = 0;
    uint64_t sum = 0;  // of the compared rows' cell differences
    bool consistent() const { return matched >= kMinRows && differ * 4 <= matched; }
    double score(uint32_t len) const { return matched + differ ? double(sum) / double(uint64_t(matched + differ) * len) : 0.0; }
};

Checked check_shift(const Profile& a, const Profile& b, const std::vector<uint8_t>& mask, uint32_t t0, uint32_t t1,
                    uint32_t d) {
    Checked c;
    c.d = d;
    const uint32_t len = a.len;
    const uint32_t rows = t1 - t0 - d;
    // Consistency needs differ ≤ rows / 5: past that the shift is out.
    const uint32_t give_up = rows / 5;
    for (uint32_t r = t0 + d; r < t1 && c.differ <= give_up; ++r) {
        const uint32_t rb = r - d;
        if (!a.active[r] && !b.active[rb]) continue;
        const MaskedSad s = sad_u8_masked(a.row(r), b.row(rb), mask.data() + size_t(r) * len, mask.data() + size_t(rb) * len, len);
        if (s.count * 2 < len) continue;  // mostly overlay: proves nothing
        c.sum += s.sum * len / s.count;
        (s.sum <= kRowMatch * s.count ? c.matched : c.differ) += 1;
    }
    return c;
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

ShiftOutcome measure_motion(const GreyFrame& A, const GreyFrame& B, int32_t expected, uint32_t tolerance) {
    ShiftOutcome out = measure_motion(A, B);
    if (out.alternatives.empty()) return out;
    std::vector<int32_t> all = out.alternatives;
    for (const auto& m : out.bands) all.push_back(m.shift);
    std::optional<int32_t> pick;
    for (const auto& m : out.bands) {
        if (uint32_t(std::abs(m.shift - expected)) > tolerance) continue;
        if (pick && std::abs(*pick - m.shift) > 1) return out;  // two apart near the expected shift
        if (!pick) pick = m.shift;
    }
    if (!pick) return out;
    out.motion = Motion::Moved;
    out.shift = *pick;
    return out;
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
    const uint32_t t0 = top, t1 = h - bottom, n = t1 - t0;
    if (n < 2 * kMinRows) return out;

    // Coarse pass: every shift over its whole overlap, one contiguous run of coarse
    // cells per side, the sum divided by the active rows of the busier side.
    struct Coarse {
        uint32_t d;
        double score;
    };
    std::vector<Coarse> coarse;
    coarse.reserve(n);
    for (uint32_t d = 1; d + kMinRows <= n; ++d) {
        const uint32_t rows = n - d;
        const uint32_t act = std::max(a.active_in(t0 + d, t1), b.active_in(t0, t1 - d));
        if (act < kMinRows) continue;
        const uint64_t s = sad_u8(a.coarse.data() + size_t(t0 + d) * a.clen, b.coarse.data() + size_t(t0) * b.clen,
                                  size_t(rows) * a.clen);
        coarse.push_back({d, double(s) / double(act)});
    }
    if (coarse.empty()) return out;

    // The lowest local minima (no better shift within 3 rows), each checked with its
    // two neighbours on the full profile.
    std::vector<Coarse> sorted = coarse;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Coarse& x, const Coarse& y) { return x.score < y.score; });
    std::vector<uint32_t> minima;
    for (const Coarse& c : sorted) {
        if (minima.size() == kVerify) break;
        bool near = false;
        for (uint32_t m : minima) near |= (c.d > m ? c.d - m : m - c.d) <= 3;
        if (!near) minima.push_back(c.d);
    }
    const std::vector<uint8_t> mask = overlay_mask(a, b);
    std::vector<Checked> good;
    for (uint32_t m : minima)
        for (uint32_t d = m > 1 ? m - 1 : m; d <= m + 1 && d + kMinRows <= n; ++d) {
            Checked c = check_shift(a, b, mask, t0, t1, d);
            if (c.consistent()) good.push_back(c);
        }
    if (good.empty()) {
        if (std::getenv("HV_MEASURE_DEBUG")) std::fprintf(stderr, "%s\n", measure_debug_line({}).c_str());
        return out;
    }
    // Best first: the fewest differing rows in proportion, then the lower difference.
    std::sort(good.begin(), good.end(), [&](const Checked& x, const Checked& y) {
        const uint64_t lx = uint64_t(x.differ) * (y.matched + y.differ), ly = uint64_t(y.differ) * (x.matched + x.differ);
        if (lx != ly) return lx < ly;
        if (x.score(a.len) != y.score(a.len)) return x.score(a.len) < y.score(a.len);
        return x.d < y.d;
    });
    for (const Checked& c : good) out.bands.push_back({int32_t(c.d), c.score(a.len)});
    if (std::getenv("HV_MEASURE_DEBUG")) std::fprintf(stderr, "%s\n", measure_debug_line(out.bands).c_str());

    // Alternatives fit about as well: hardly more differing rows in proportion and
    // hardly more difference.
    const Checked& best = good.front();
    const double best_frac = double(best.differ) / double(best.matched + best.differ), best_score = best.score(a.len);
    for (const Checked& c : good) {
        if ((c.d > best.d ? c.d - best.d : best.d - c.d) <= 1) continue;
        const double frac = double(c.differ) / double(c.matched + c.differ);
        if (frac <= best_frac + 0.02 && c.score(a.len) <= best_score * 1.25 + 0.25) out.alternatives.push_back(int32_t(c.d));
    }
    if (!out.alternatives.empty()) return out;
    out.motion = Motion::Moved;
    out.shift = int32_t(best.d);
    return out;
}

std::optional<int32_t> measure_shift(const GreyFrame& earlier, const GreyFrame& later) {
    ShiftOutcome o = measure_motion(earlier, later);
    if (o.motion != Motion::Moved) return std::nullopt;
    return o.shift;
}

ShiftOutcome motion_since_last(const std::optional<Frame>& stored, const GreyFrame& current) {
    ShiftOutcome out;
    if (!stored || stored->width != current.width || stored->height != current.height) return out;
    GreyFrame g = to_grey(*stored);
    const size_t want = size_t(stored->width) * stored->height * 4;
    // Grey against grey: a coloured picture that did not move is still unchanged.
    if (stored->bgra.size() == want && want >= 4 && mean_grey_diff(g, current) < 1.5f) {
        out.motion = Motion::Still;
        return out;
    }
    return measure_motion(g, current);
}

std::optional<int32_t> measure_since_last(const std::optional<Frame>& stored, const GreyFrame& current) {
    ShiftOutcome o = motion_since_last(stored, current);
    if (o.motion != Motion::Moved) return std::nullopt;
    return o.shift;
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
