#include "longshot/stitcher.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "longshot/sad.h"

namespace hv::longshot {
namespace {

constexpr uint64_t kMaxAnchors = 24;
constexpr uint64_t kLowAnchors = 12;
constexpr uint32_t kMatchDistance = 10;
constexpr uint64_t kMinVerified = 8;
// Unrelated chat rows (sparse glyphs on one background) can score up to about 12;
// an overlap of the same content scores 0 to 2, a changed badge a little more.
constexpr uint64_t kMaxScore = 8;
constexpr uint32_t kRepeatDistance = 16;
constexpr uint32_t kSameRow = 1;
constexpr uint64_t kCloseRow = 3;
constexpr uint64_t kSlack = 2;     // score above the best at which an offset still contends  // mean signature difference of rows that line up  // signature distance of a row that did not change

std::vector<uint32_t> activities(const std::vector<uint8_t>& sigs, uint64_t len) {
    const uint64_t rows = len ? sigs.size() / len : 0;
    std::vector<uint32_t> a(rows);
    for (uint64_t r = 0; r < rows; ++r) a[r] = row_activity(sigs.data() + r * len, len);
    return a;
}

// Fixed bars: rows at the top of the frame equal, pixel for pixel, to the long image's rows at the same place (the first
// frame's title bar), and rows at the bottom equal to the long image's last rows
// (the last placed frame's input box). Compared on pixels, not on the vertically
// smoothed signatures, so a bar's edge row next to moving content is still found.
struct FixedBars {
    uint64_t top = 0, bottom = 0;
};

// At most 1 % of the bytes differ: a blinking caret leaves a bar
// the same, a short line of text does not.
bool same_pixels(const uint8_t* a, const uint8_t* b, uint64_t bytes) { return count_diff_u8(a, b, bytes) * 100 <= bytes; }

FixedBars fixed_bars(const Stitcher& st, const Frame& f) {
    FixedBars b;
    const uint64_t n = f.height, H = st.height, stride = st.width * 4;
    const uint8_t* lp = st.pixels.data();
    // Within the bars already found a caret may blink; a row beyond them must be
    // the same exactly, or a content row that differs in a few pixels would be
    // taken for bar and the new rows would go in one row too high.
    auto same = [&](const uint8_t* a, const uint8_t* c, bool known) {
        return known ? same_pixels(a, c, stride) : count_diff_u8(a, c, stride) == 0;
    };
    while (b.top < n && b.top < H && same(f.row(uint32_t(b.top)), lp + b.top * stride, b.top < st.header_rows)) ++b.top;
    if (st.tail_is_reference)
        while (b.bottom + b.top < n && b.bottom < H &&
               same(f.row(uint32_t(n - 1 - b.bottom)), lp + (H - 1 - b.bottom) * stride, b.bottom < st.footer_rows))
            ++b.bottom;
    return b;
}

// Whether the frame shows the last placed frame's picture: every row the same on
// its signature and on its pixels (up to a caret). Signatures alone do not tell:
// small text on a flat ground moved a few rows changes a row's smoothed, sampled
// signature by less than one step on average, and a frame scrolled to the end of
// a chat was taken for one that had not moved.
bool unchanged(const Stitcher& st, const Frame& f, const std::vector<uint8_t>& sigs) {
    const uint64_t n = f.height, L = st.sig_len, stride = st.width * 4;
    if (st.reference_height != n || st.reference_pixels.size() != f.bgra.size()) return false;
    for (uint64_t r = 0; r < n; ++r)
        if (signature_distance(sigs.data() + r * L, st.reference_signatures.data() + r * L, L) > kSameRow) return false;
    for (uint64_t r = 0; r < n; ++r)
        if (!same_pixels(f.row(uint32_t(r)), st.reference_pixels.data() + r * stride, stride)) return false;
    return true;
}

// Asks for huge pages over the 2 MiB blocks of a buffer that is written once,
// front to back: one fault per 2 MiB instead of per 4 KiB page. Only a hint; a
// kernel without them, or that declines, leaves ordinary pages.
void prefer_huge_pages(const uint8_t* p, uint64_t bytes) {
#if defined(MADV_HUGEPAGE)
    constexpr uintptr_t kHuge = uintptr_t(2) << 20;
    const uintptr_t b = (uintptr_t(p) + kHuge - 1) & ~(kHuge - 1), e = (uintptr_t(p) + bytes) & ~(kHuge - 1);
    if (e > b) (void)madvise(reinterpret_cast<void*>(b), e - b, MADV_HUGEPAGE);
#else
    (void)p, (void)bytes;
#endif
}

// Room for the long image up to its height limit, taken once: growing by
// reallocation copied the image again at every doubling and touched fresh pages
// for each copy. Only address space is taken; pages are touched as rows arrive,
// and the finished image keeps the unused rest. Without that much address space
// the vectors grow as usual.
void reserve_rows(Stitcher& st) {
    const uint64_t stride = st.width * 4;
    const uint64_t rows = std::min<uint64_t>(st.max_height, std::numeric_limits<uint32_t>::max());
    if (!stride || rows > st.pixels.max_size() / stride) return;
    try {
        st.pixels.reserve(rows * stride);
        prefer_huge_pages(st.pixels.data(), st.pixels.capacity());
        st.signatures.reserve(rows * st.sig_len);
        st.activity.reserve(rows);
    } catch (const std::exception&) {
    }
}

// One append's view of the new frame: its row signatures and activities, the
// fixed bars, and where the content ends in the long image and in the frame.
struct Incoming {
    explicit Incoming(const Frame& f) : frame(f) {}
    const Frame& frame;
    std::vector<uint8_t> sigs;
    std::vector<uint32_t> act;
    std::vector<uint8_t> keep;  // per signature byte: 0xFF where it takes part in scores
    uint64_t L = 0, n = 0;      // signature length, frame rows
    uint64_t top = 0, foot = 0; // fixed bar rows
    uint64_t CE = 0;            // the long image's content end
    uint64_t fend = 0;          // the frame's content end
    const uint8_t* fsig(uint64_t r) const { return sigs.data() + r * L; }
};

struct Vote {
    uint64_t offset, votes;
};

struct Scored {
    uint64_t offset, rows, sum;  // rows: verified row pairs; sum: their signature difference
};

// Anchors: active content rows above the last one, lowest first.
std::vector<uint64_t> pick_anchors(const Stitcher& st, const Incoming& in) {
    std::vector<uint64_t> anchors;
    for (uint64_t a = in.CE - 1; a-- > in.top;)
        if (st.activity[a] >= kActiveRow) anchors.push_back(a);
    // 24 anchors spread over the whole image, plus the lowest few: the overlap
    // with the new frame is at the end, and one spread anchor may miss it.
    if (anchors.size() > kMaxAnchors + kLowAnchors) {
        std::vector<uint64_t> thin(anchors.begin(), anchors.begin() + kLowAnchors);
        for (uint64_t i = 0; i < kMaxAnchors; ++i) {
            uint64_t a = anchors[kLowAnchors + i * (anchors.size() - kLowAnchors) / kMaxAnchors];
            thin.push_back(a);
        }
        anchors.swap(thin);
    }
    return anchors;
}

// Candidate offsets (long-image row of the frame's row 0), with how many
// anchor matches proposed each; the most proposed are verified first so the
// pruning in score_offsets bites early. The order does not change the choice.
std::vector<Vote> propose_offsets(const Stitcher& st, const Incoming& in, const std::vector<uint64_t>& anchors) {
    std::vector<uint64_t> proposed;
    for (uint64_t a : anchors) {
        const uint8_t* as = st.signature(a);
        for (uint64_t j = in.top; j <= a && j < in.fend; ++j)
            if (in.act[j] >= kActiveRow && signature_distance(as, in.fsig(j), in.L) <= kMatchDistance) proposed.push_back(a - j);
    }
    std::sort(proposed.begin(), proposed.end());
    std::vector<Vote> offsets;
    for (size_t i = 0; i < proposed.size();) {
        size_t k = i;
        while (k < proposed.size() && proposed[k] == proposed[i]) ++k;
        offsets.push_back({proposed[i], k - i});
        i = k;
    }
    std::stable_sort(offsets.begin(), offsets.end(), [](const Vote& x, const Vote& y) { return x.votes > y.votes; });
    return offsets;
}

// A floating overlay (a badge) stands at the same place in this frame and the
// last placed one while the content under it moved: its signature values are
// left out on the frame's side, or every offset would pay for it alike and the
// floored score would favour the longest overlap. Background values stay.
std::vector<uint8_t> overlay_mask(const Stitcher& st, const std::vector<uint8_t>& sigs, uint64_t n) {
    std::vector<uint8_t> keep(sigs.size(), 0xFF);
    if (st.reference_height == n) {
        // Four tables break the dependency between neighbouring equal values.
        uint32_t hist[4][256] = {};
        size_t i = 0;
        for (; i + 4 <= sigs.size(); i += 4)
            ++hist[0][sigs[i]], ++hist[1][sigs[i + 1]], ++hist[2][sigs[i + 2]], ++hist[3][sigs[i + 3]];
        for (; i < sigs.size(); ++i) ++hist[0][sigs[i]];
        uint64_t total[256];
        for (int v = 0; v < 256; ++v) total[v] = uint64_t(hist[0][v]) + hist[1][v] + hist[2][v] + hist[3][v];
        const uint8_t bg = uint8_t(std::max_element(total, total + 256) - total);
        mask_still_u8(sigs.data(), st.reference_signatures.data(), bg, sigs.size(), keep.data());
    }
    return keep;
}

// The offsets whose score is within kSlack of the best one's, and that best
// score (the maximum of uint64_t when none was verified over kMinVerified rows).
std::vector<Scored> score_offsets(const Stitcher& st, const Incoming& in, const std::vector<Vote>& offsets, uint64_t& best) {
    const uint64_t L = in.L, top = in.top, fend = in.fend, CE = in.CE;
    best = std::numeric_limits<uint64_t>::max();
    std::vector<Scored> tied;  // every offset with the best score so far
    for (const Vote& v : offsets) {
        const uint64_t o = v.offset;
        const uint64_t kend = std::min(fend, CE - o);
        if (kend <= top) continue;
        // Exact pruning: the floored score exceeds best once S ≥ (best + 1) × c × L
        // for the final count c, and c is at most the rows counted so far plus the
        // rows still to come.
        const uint64_t per_row = best == std::numeric_limits<uint64_t>::max() ? 0 : (best + 1 + kSlack) * L;
        uint64_t S = 0, c = 0;
        bool pruned = false;
        // Rows next to a fixed bar carry the bar in their smoothed signature, and
        // the bar differs from what the other side shows there: left out.
        for (uint64_t k = top + 1; k < kend; ++k) {
            if (k + 1 == fend || o + k + 1 == CE) continue;
            // Either side active: content facing blank counts against the offset,
            // so a run of identical bubbles cannot line up one repetition off.
            if (in.act[k] < kActiveRow && st.activity[o + k] < kActiveRow) continue;
            S += sad_u8_kept(in.fsig(k), st.signature(o + k), in.keep.data() + k * L, L);
            ++c;
            if (per_row && S >= per_row * (c + (kend - k - 1))) {
                pruned = true;
                break;
            }
        }
        if (pruned || c < kMinVerified) continue;
        const uint64_t score = S / (c * L);
        if (best != std::numeric_limits<uint64_t>::max() && score > best + kSlack) continue;
        best = std::min(best, score);
        tied.push_back({o, c, S});
    }
    // Every offset within kSlack of the best score stays a contender: an overlay
    // the mask cannot see yet (a badge that just appeared) costs the true offset a
    // little more than a longer overlap one repetition off.
    tied.erase(std::remove_if(tied.begin(), tied.end(), [&](const Scored& t) { return t.sum / (t.rows * L) > best + kSlack; }),
               tied.end());
    return tied;
}

// A low mean over a short, sparse overlap is not yet a placement: most of the
// verified rows must line up nearly exactly (at least half, and 8). Unrelated chat
// rows of sparse glyphs on one background score low on average but few of
// them line up.
bool lines_up(const Stitcher& st, const Incoming& in, uint64_t o) {
    const uint64_t L = in.L, kend = std::min(in.fend, in.CE - o);
    uint64_t rows = 0, close = 0;
    for (uint64_t k = in.top + 1; k < kend; ++k) {
        if (k + 1 == in.fend || o + k + 1 == in.CE) continue;
        if (in.act[k] < kActiveRow && st.activity[o + k] < kActiveRow) continue;
        ++rows;
        close += sad_u8_kept(in.fsig(k), st.signature(o + k), in.keep.data() + k * L, L) <= kCloseRow * L;
    }
    return close >= kMinVerified && (rows - close) * 2 <= rows;
}

struct Placement {
    Scored pick;
    bool doubt = false;      // another contender would add a different number of rows
    bool uncertain = false;  // that doubt is not settled by the regular advances so far
};

// Among equally good offsets the one whose advance is nearest the previous
// append's wins (scroll steps are regular), then the one verified over the most
// rows, then the smaller.
// Doubt remains when another offset with at least half that evidence would add
// a different number of rows.
Placement choose_placement(const Stitcher& st, const Incoming& in, const std::vector<Scored>& tied) {
    const uint64_t CE = in.CE, fend = in.fend;
    auto advance_of = [&](uint64_t o) { return o + fend > CE ? o + fend - CE : 0; };
    auto gap = [&](uint64_t o) {
        uint64_t a = advance_of(o);
        return st.last_advance == 0 ? 0 : a > st.last_advance ? a - st.last_advance : st.last_advance - a;
    };
    // Advances within 8 rows of each other are one choice, settled by the exact
    // mean difference (the floored score ties neighbouring rows).
    auto mean_less = [](const Scored& x, const Scored& y) { return x.sum * y.rows < y.sum * x.rows; };
    Scored pick = tied.front();
    for (const Scored& t : tied) {
        const uint64_t gt = gap(t.offset) / 8, gp = gap(pick.offset) / 8;
        bool better = gt != gp                     ? gt < gp
                      : mean_less(t, pick)         ? true
                      : mean_less(pick, t)         ? false
                      : t.rows != pick.rows        ? t.rows > pick.rows
                                                   : t.offset < pick.offset;
        if (better) pick = t;
    }
    bool doubt = false;
    // An exact placement's neighbours a few rows away fit a little worse (the
    // signatures are smoothed over three rows, and flat rows match anywhere);
    // they are the same placement, not another one.
    auto near = [&](const Scored& t) {
        const uint64_t a = advance_of(t.offset), b = advance_of(pick.offset);
        return (a > b ? a - b : b - a) <= 4;
    };
    for (const Scored& t : tied)
        if (advance_of(t.offset) != advance_of(pick.offset) && t.rows * 2 >= pick.rows && !(near(t) && mean_less(pick, t)))
            doubt = true;
    bool uncertain = doubt;
    if (doubt && st.sure_advances.size() >= 2) {
        const auto [lo, hi] = std::minmax_element(st.sure_advances.begin(), st.sure_advances.end());
        const uint64_t a = advance_of(pick.offset);
        bool regular = *hi - *lo <= 4 && a + 2 >= *lo && a <= *hi + 2;
        for (const Scored& t : tied) {
            const uint64_t b = advance_of(t.offset);
            if (b != a && b + 16 >= *lo && b <= *hi + 16 && !(near(t) && mean_less(pick, t))) regular = false;
        }
        uncertain = !regular;
    }
    return {pick, doubt, uncertain};
}

// New rows that only repeat the long image's last r content rows, while a
// placement that brings nothing fitted as well: the frame was placed one
// repetition too low. Without such a contender the rows are new, however much
// they look like the last ones (a few rows into a bubble's plain middle). Rows
// flat on both sides prove nothing; a flat row facing content is no
// repetition (the plain end of a chat after its last bubble, however light
// that bubble's text). The frame's rows from v on are the r new ones.
bool repeats_last_rows(const Stitcher& st, const Incoming& in, const std::vector<Scored>& tied, uint64_t v, uint64_t r) {
    const uint64_t CE = in.CE, fend = in.fend;
    const bool still_fits = std::any_of(tied.begin(), tied.end(), [&](const Scored& t) { return (t.offset + fend > CE ? t.offset + fend - CE : 0) == 0; });
    if (!still_fits || r > CE) return false;
    bool repeat = true, evidence = false;
    for (uint64_t i = 0; i < r && repeat; ++i) {
        const uint64_t lr = CE - r + i;
        const bool here = in.act[v + i] >= kActiveRow, there = st.activity[lr] >= kActiveRow;
        if (here != there || signature_distance(in.fsig(v + i), st.signature(lr), in.L) > kRepeatDistance) repeat = false;
        evidence |= here && there;
    }
    return repeat && evidence;
}

// Rows v .. v + add of the frame go in at the long image's content end (above
// its fixed foot), and the frame becomes the reference of the next append.
void append_rows(Stitcher& st, Incoming&& in, uint64_t v, uint64_t add, uint64_t r, uint64_t best, const Placement& p) {
    const uint64_t CE = in.CE, L = in.L;
    const Frame& f = in.frame;
    const uint64_t stride = st.width * 4;
    st.pixels.insert(st.pixels.begin() + CE * stride, f.bgra.begin() + v * stride, f.bgra.begin() + (v + add) * stride);
    st.signatures.insert(st.signatures.begin() + CE * L, in.sigs.begin() + v * L, in.sigs.begin() + (v + add) * L);
    st.activity.insert(st.activity.begin() + CE, in.act.begin() + v, in.act.begin() + v + add);
    st.seams.push_back(CE);
    st.seam_scores.push_back(best);
    st.seam_uncertain.push_back(p.uncertain);
    st.height += add;
    st.header_rows = in.top;
    st.footer_rows = in.foot;
    st.reference_signatures = std::move(in.sigs);
    st.reference_pixels.assign(f.bgra.begin(), f.bgra.end());
    st.reference_height = in.n;
    st.tail_is_reference = add == r;
    st.last_advance = r;
    if (!p.doubt) {
        st.sure_advances.push_back(r);
        if (st.sure_advances.size() > 8) st.sure_advances.erase(st.sure_advances.begin());
    }
}

}  // namespace

uint32_t signature_distance(const uint8_t* a, const uint8_t* b, uint64_t len) {
    return len ? uint32_t(sad_u8(a, b, len) / len) : 0;
}

uint32_t row_activity(const uint8_t* v, uint64_t len) {
    if (!len) return 0;
    const uint8_t m = uint8_t(sum_u8(v, len) / len);
    return uint32_t(sad_u8_value(v, m, len) / len);
}

std::vector<uint8_t> row_signatures(const uint8_t* bgra, uint64_t width, uint64_t height) {
    const uint64_t L = (width + 3) / 4;
    std::vector<uint8_t> grey(L * height), out(L * height);
    for (uint64_t y = 0; y < height; ++y) grey_every4(bgra + y * width * 4, width, grey.data() + y * L);
    for (uint64_t y = 0; y < height; ++y) {
        const uint8_t* up = grey.data() + (y ? y - 1 : y) * L;
        const uint8_t* mid = grey.data() + y * L;
        const uint8_t* down = grey.data() + (y + 1 < height ? y + 1 : y) * L;
        smooth3_u8(up, mid, down, L, out.data() + y * L);
    }
    return out;
}

Result<Stitcher> stitcher_new(const Frame& f, uint64_t max_height) {
    if (f.width == 0 || f.height < 20 || f.bgra.size() != uint64_t(f.width) * f.height * 4)
        return Error{"首帧尺寸/数据无效（高度需 ≥20px）"};
    Stitcher st;
    st.width = f.width;
    st.sig_len = (uint64_t(f.width) + 3) / 4;
    st.max_height = max_height;
    st.first_height = f.height;
    st.reference_signatures = row_signatures(f.bgra.data(), f.width, f.height);
    st.reference_pixels = f.bgra;
    st.reference_height = f.height;
    const uint64_t keep = std::min<uint64_t>(f.height, max_height);
    st.tail_is_reference = keep == f.height;
    reserve_rows(st);
    st.pixels.assign(f.bgra.begin(), f.bgra.begin() + keep * st.width * 4);
    st.signatures.assign(st.reference_signatures.begin(), st.reference_signatures.begin() + keep * st.sig_len);
    const std::vector<uint32_t> act = activities(st.signatures, st.sig_len);
    st.activity.assign(act.begin(), act.end());  // into the reserved room
    st.height = keep;
    return st;
}

// The frame is placed where its rows line up with the long image's last ones
// (anchors propose offsets, each is scored over the overlap, the contenders that
// line up are weighed by the regularity of the scroll), and only the rows below
// the long image's content end are added.
AppendOutcome stitcher_append(Stitcher& st, const Frame& f) {
    const uint64_t n = f.height, H = st.height;
    if (n == 0 || f.width != st.width || f.bgra.size() != st.width * n * 4) return {AppendKind::Rejected};
    // A long image of fewer than two rows (a height limit of 0 or 1) has no anchor.
    if (H < 2) return {AppendKind::NoAdvance};

    Incoming in(f);
    in.L = st.sig_len;
    in.n = n;
    in.sigs = row_signatures(f.bgra.data(), f.width, n);
    in.act = activities(in.sigs, in.L);
    if (unchanged(st, f, in.sigs)) return {AppendKind::NoAdvance};
    const FixedBars bars = fixed_bars(st, f);
    in.top = bars.top;
    in.foot = bars.bottom;
    if (in.foot + 2 > H || in.top + 2 > H - in.foot) return {AppendKind::NoAdvance};
    in.CE = H - in.foot;
    in.fend = n - in.foot;

    const std::vector<uint64_t> anchors = pick_anchors(st, in);
    if (anchors.empty()) return {AppendKind::NoAdvance};
    const std::vector<Vote> offsets = propose_offsets(st, in, anchors);
    in.keep = overlay_mask(st, in.sigs, n);

    uint64_t best = 0;
    std::vector<Scored> tied = score_offsets(st, in, offsets, best);
    if (tied.empty() || best > kMaxScore) return {AppendKind::Rejected};
    tied.erase(std::remove_if(tied.begin(), tied.end(), [&](const Scored& t) { return !lines_up(st, in, t.offset); }), tied.end());
    if (tied.empty()) return {AppendKind::Rejected};

    const Placement p = choose_placement(st, in, tied);
    const uint64_t o = p.pick.offset;
    if (H < n) return {AppendKind::NoAdvance, 0, p.uncertain};
    const uint64_t e = o + in.fend;
    if (e <= in.CE) return {AppendKind::NoAdvance, 0, p.uncertain};
    const uint64_t r = e - in.CE, v = in.CE - o;
    // Either placement fits: which one is true cannot be told, and the frame
    // did change, so the outcome says so.
    if (repeats_last_rows(st, in, tied, v, r)) return {AppendKind::NoAdvance, 0, true};

    if (H >= st.max_height) return {AppendKind::NoAdvance, 0, p.uncertain};
    const uint64_t add = std::min(r, st.max_height - H);
    append_rows(st, std::move(in), v, add, r, best, p);
    return {AppendKind::Appended, add, p.uncertain};
}

Frame stitcher_finish(Stitcher&& st) {
    Frame f;
    f.width = uint32_t(st.width);
    f.height = st.width ? uint32_t(st.pixels.size() / (st.width * 4)) : 0;
    f.bgra = std::move(st.pixels);
    st.signatures = {};
    st.activity = {};
    st.seams = {};
    st.reference_signatures = {};
    st.reference_pixels = {};
    return f;
}

}  // namespace hv::longshot
