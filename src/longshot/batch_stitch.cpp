/*
 * Builds one long image from a sequence of captured frames. The first frame starts a Stitcher,
 * later ones are appended, skipped or rejected, and two repair passes then put back rows lost at
 * the end or at a doubtful seam before the image is encoded as PNG. Both passes find a 24-row band
 * of the long image inside a frame and insert rows that follow it there, changing the Stitcher's
 * pixels, signatures, activity and height together.
 */
#include "longshot/batch_stitch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "longshot/stitcher.h"
#include "win_cap/png_encode.h"

namespace hv::longshot {
namespace {

constexpr uint64_t kBand = 24;
constexpr uint64_t kTextured = 8;      // active rows a band needs before a pass trusts it
constexpr uint64_t kContinuity = 8;    // rows after a seam that must line up
constexpr uint64_t kAboveLimit = 200;  // rows compared above a matched band

uint64_t row_sad(const uint8_t* a, const uint8_t* b, uint64_t limit) {
    uint64_t s = 0;
    for (uint64_t x = 0; x < limit; x += 2)
        for (int c = 0; c < 3; ++c) s += uint64_t(std::abs(int(a[x * 4 + c]) - int(b[x * 4 + c])));
    return s;
}

// Bytes that row_sad visits per row: limit 5 reads pixels 0, 2 and 4, three bytes each, so 9. It
// must follow the loop step there, because averages are divided by it.
uint64_t sampled_bytes(uint64_t limit) { return 3 * ((limit + 1) / 2); }

// Takes the same samples as row_sad, so the difference of two row sums cannot exceed their
// row_sad; band_matches relies on this.
uint64_t row_sum(const uint8_t* a, uint64_t limit) {
    uint64_t s = 0;
    for (uint64_t x = 0; x < limit; x += 2) s += uint64_t(a[x * 4]) + a[x * 4 + 1] + a[x * 4 + 2];
    return s;
}

// A frame or the long image as rows, with the sampled sum of every row; the sums
// rule out most band positions before any pixel is compared (a band whose row
// sums differ by 4 × its sampled bytes cannot pass band_diff).
struct Rows {
    const uint8_t* px;
    uint64_t height, row_bytes;
    std::vector<uint64_t> sums;
    const uint8_t* row(uint64_t y) const { return px + y * row_bytes; }
};

Rows make_rows(const uint8_t* px, uint64_t height, uint64_t row_bytes, uint64_t limit) {
    Rows r{px, height, row_bytes, std::vector<uint64_t>(height)};
    for (uint64_t y = 0; y < height; ++y) r.sums[y] = row_sum(r.row(y), limit);
    return r;
}

// The added row-sum differences are a lower bound of the band's pixel difference, so a band
// refused by them would fail band_diff as well. Callers ensure that kBand rows exist from both fy
// and ly.
bool band_matches(const Rows& f, uint64_t fy, const Rows& l, uint64_t ly, uint64_t limit) {
    const uint64_t budget = 4 * sampled_bytes(limit) * kBand;  // a sum at or over this fails
    uint64_t bound = 0;
    for (uint64_t k = 0; k < kBand && bound < budget; ++k) {
        uint64_t a = f.sums[fy + k], b = l.sums[ly + k];
        bound += a > b ? a - b : b - a;
    }
    if (bound >= budget) return false;
    return band_diff(f.px, fy, l.px, ly, f.row_bytes, limit);
}

// Whether the rows above a matched band agree: frame rows fy − 1, fy − 2, … (not
// above `frame_top`) against long-image rows ly − 1, ly − 2, … (not above
// `long_top`), at most a thirty-second of them differing.
bool agrees_above(const Rows& f, uint64_t fy, uint64_t frame_top, const Rows& l, uint64_t ly, uint64_t long_top,
                  uint64_t limit) {
    uint64_t compared = 0, differ = 0;
    for (uint64_t k = 1; k <= kAboveLimit && fy >= frame_top + k && ly >= long_top + k; ++k) {
        ++compared;
        if (!row_diff(f.px, fy - k, l.px, ly - k, f.row_bytes, limit)) ++differ;
    }
    // With 200 rows compared, 6 may differ (192 ≤ 200) but not 7 (224). Below 32 rows none may
    // differ, and with nothing to compare the answer is true.
    return differ * 32 <= compared;
}

bool textured(const Stitcher& st, uint64_t from, uint64_t rows) {
    uint64_t n = 0;
    for (uint64_t r = from; r < from + rows; ++r) n += st.activity[r] >= kActiveRow;
    return n >= kTextured;
}

bool valid(const Frame& f, uint64_t width) { return f.width == width && f.bgra.size() == uint64_t(f.width) * f.height * 4; }

// Inserts rows [from, from + count) of `f` before long-image row `at`, keeping the
// signature and activity lists in step.
void insert_rows(Stitcher& st, const Frame& f, uint64_t from, uint64_t count, uint64_t at) {
    // `at` is scaled to each list's unit: stride bytes for pixels, L for signatures, 1 for
    // activity. st.seams is not shifted; gap_pass makes up for that with its offset.
    const uint64_t stride = st.width * 4, L = st.sig_len;
    const uint8_t* src = f.bgra.data() + from * stride;
    st.pixels.insert(st.pixels.begin() + at * stride, src, src + count * stride);
    std::vector<uint8_t> sigs = row_signatures(src, st.width, count);
    st.signatures.insert(st.signatures.begin() + at * L, sigs.begin(), sigs.end());
    std::vector<uint32_t> act(count);
    for (uint64_t r = 0; r < count; ++r) act[r] = row_activity(sigs.data() + r * L, L);
    st.activity.insert(st.activity.begin() + at, act.begin(), act.end());
    st.height = st.pixels.size() / stride;
}

// The fixed bars a frame of height h shares with the long image.
uint64_t frame_footer(const Stitcher& st, const Frame& f) { return f.height == st.reference_height ? st.footer_rows : 0; }
uint64_t frame_header(const Stitcher& st, const Frame& f) { return f.height == st.reference_height ? st.header_rows : 0; }

// Searches up to 12 frames for the last content rows of the long image and appends what the first
// accepted match shows below them. At most one insertion is made.
void tail_pass(Stitcher& st, const std::vector<Frame>& frames, const StitchLog& log) {
    const uint64_t limit = 92 * st.width / 100, stride = st.width * 4;
    const uint64_t foot = std::min(st.footer_rows, st.height);
    const uint64_t ce = st.height - foot;  // content end, above the bottom bar
    if (limit == 0 || ce < kBand + 2) return;
    const uint64_t ref = ce - kBand;
    if (!textured(st, ref, kBand)) return;  // a flat band matches any blank stretch
    const Rows l = make_rows(st.pixels.data(), st.height, stride, limit);
    for (size_t i = 0; i < frames.size() && i < 12; ++i) {
        const Frame& f = frames[i];
        if (!valid(f, st.width) || f.height < kBand + 2) continue;
        const uint64_t h = f.height, fend = h - std::min<uint64_t>(frame_footer(st, f), h);
        // With h = 800, a bottom bar of 60 and a match at y = 100, t is 740 − 100 − 24 = 616 rows,
        // above the 400 needed.
        const uint64_t need = std::max<uint64_t>(h / 2, 20);
        const Rows fr = make_rows(f.bgra.data(), h, stride, limit);
        for (uint64_t y = 0; y + kBand < fend;) {
            if (!band_matches(fr, y, l, ref, limit)) {
                ++y;
                continue;
            }
            const uint64_t t = fend - y - kBand;
            if (t < need) {
                // t shrinks as y grows, so no later match in this frame can qualify; the larger
                // step just reaches its end sooner.
                y += kBand;
                continue;
            }
            if (!agrees_above(fr, y, frame_header(st, f), l, ref, st.header_rows, limit)) {
                ++y;
                continue;
            }
            // The rows stop above the frame's bottom bar and go in above the long image's, so the
            // bar is not repeated. `l` is stale afterwards, hence the return.
            insert_rows(st, f, y + kBand, t, ce);
            log.line("接缝保护: 长图末尾从 frame#" + std::to_string(i) + " 接上 " + std::to_string(t) + " 行（末帧丢失兜底）");
            return;
        }
    }
}

// For each doubtful seam, finds the 24 rows above it in a frame and compares what follows in both.
// If the frame reaches the long image's next rows a little later, the rows between were lost and
// are inserted at the seam.
void gap_pass(Stitcher& st, const std::vector<Frame>& frames, const StitchLog& log) {
    const uint64_t limit = 92 * st.width / 100, stride = st.width * 4;
    if (limit == 0) return;
    // A first frame of 600 rows gives 100; 120 rows give 20, raised to 30; 900 rows give 150, cut
    // to 110.
    const uint64_t window = std::clamp<uint64_t>(st.first_height / 6, 30, 110);
    // Entries not filled below keep a null px, which makes the search pass over that frame.
    std::vector<Rows> frows(std::min<size_t>(frames.size(), 10));
    for (size_t i = 0; i < frows.size(); ++i)
        if (valid(frames[i], st.width) && frames[i].height >= 48)
            frows[i] = make_rows(frames[i].bgra.data(), frames[i].height, stride, limit);
    // Rows inserted so far. After 40 of them, a seam recorded at 900 lies at 940; this needs the
    // seams in top-to-bottom order.
    uint64_t offset = 0;
    for (size_t si = 0; si < st.seams.size(); ++si) {
        // An exact, unambiguous placement was verified over its whole overlap:
        // no rows can be missing there, and a search could only find look-alikes.
        if (st.seam_scores[si] == 0 && !st.seam_uncertain[si]) continue;
        const uint64_t u = st.seams[si] + offset;
        const uint64_t ce = st.height - std::min(st.footer_rows, st.height);
        // Requires a full band above the seam and two content rows below it, so K is between 2 and
        // 8 and lines_up cannot succeed on nothing.
        if (u < kBand + 2 || u >= st.height || u + 2 > ce) continue;
        if (!textured(st, u - kBand, kBand)) continue;
        const uint64_t K = std::min(kContinuity, ce - u);
        // Made anew for each seam, since an insertion can move the pixels and shifts the rows
        // below it.
        const Rows l = make_rows(st.pixels.data(), st.height, stride, limit);
        auto lines_up = [&](const Rows& fr, uint64_t fy) {
            for (uint64_t i = 0; i < K; ++i)
                if (!row_diff(fr.px, fy + i, l.px, u + i, stride, limit)) return false;
            return true;
        };
        bool inserted = false;
        for (size_t fi = 0; fi < frows.size() && !inserted; ++fi) {
            const Rows& fr = frows[fi];
            if (!fr.px) continue;
            const uint64_t h = fr.height;
            for (uint64_t y = 0; y + kBand < h;) {
                if (!band_matches(fr, y, l, u - kBand, limit) || y + kBand + K > h ||
                    !agrees_above(fr, y, frame_header(st, frames[fi]), l, u - kBand, st.header_rows, limit)) {
                    ++y;
                    continue;
                }
                // The frame goes on just as the long image does, so this match shows nothing
                // missing; the search resumes below the band.
                if (lines_up(fr, y + kBand)) {
                    y += kBand;
                    continue;
                }
                // The smallest shift wins. With the band at y = 100, frame rows from 164 on
                // matching the rows after the seam give gap 40, and frame rows 124 to 163 are
                // inserted.
                uint64_t gap = 0;
                for (uint64_t m = 1; m <= window && y + kBand + m + K <= h; ++m)
                    if (lines_up(fr, y + kBand + m)) {
                        gap = m;
                        break;
                    }
                if (gap >= 2) {
                    insert_rows(st, frames[fi], y + kBand, gap, u);
                    offset += gap;
                    log.line("接缝保护: 长图 " + std::to_string(u) + "px 处从 frame#" + std::to_string(fi) + " 补回 " +
                             std::to_string(gap) + " 行（消除误滚/吞滚空洞）");
                    // Ends both search loops, so the stale `l` and lines_up are not used again.
                    inserted = true;
                    break;
                }
                ++y;
            }
        }
    }
}

}  // namespace

// True means the bands match. Integer division lets averages below 4 pass: limit 100 gives 150 ×
// 24 = 3600 samples, so a sum of 14399 passes and 14400 fails. Reaching the budget settles the
// answer, so the loop may stop there.
bool band_diff(const uint8_t* a, uint64_t ya, const uint8_t* b, uint64_t yb, uint64_t row_bytes, uint64_t limit) {
    const uint64_t bytes = sampled_bytes(limit) * kBand;
    if (bytes == 0) return false;
    const uint64_t budget = 4 * bytes;
    uint64_t s = 0;
    for (uint64_t k = 0; k < kBand && s < budget; ++k) s += row_sad(a + (ya + k) * row_bytes, b + (yb + k) * row_bytes, limit);
    return s / bytes <= 3;
}

// Also true on a match, here for an average below 5: with 150 samples a sum of 749 passes and 750
// fails.
bool row_diff(const uint8_t* a, uint64_t ya, const uint8_t* b, uint64_t yb, uint64_t row_bytes, uint64_t limit) {
    const uint64_t bytes = sampled_bytes(limit);
    if (bytes == 0) return false;
    return row_sad(a + ya * row_bytes, b + yb * row_bytes, limit) / bytes <= 4;
}

Result<StitchResult> stitch_frames_builtin(const std::vector<Frame>& frames, uint64_t max_height,
                                           std::optional<int32_t> /*scroll_px*/, const StitchLog& log) {
    if (frames.empty()) return Error{"没有截到任何帧"};
    log.append_raw("\n========== 拼接开始 ==========\n");
    std::fprintf(stderr, "[hv-stitch] 诊断日志文件：%s\n", log.file().c_str());

    auto made = stitcher_new(frames[0], max_height);
    if (!made) return made.error();
    Stitcher st = std::move(made).value();

    // `used` starts at 1 for frame 0, which made the Stitcher. A frame without advance counts as
    // both used and skipped, so the three need not add up to the number of frames.
    uint64_t used = 1, skipped = 0, dropped = 0;
    bool last_dropped = false;  // no frame was placed after the last dropped one
    std::string debug;
    auto say = [&](const std::string& line) {
        log.line(line);
        debug += line;
        debug += '\n';
    };
    const size_t N = frames.size();
    for (size_t i = 1; i < N; ++i) {
        const Frame& f = frames[i];
        const std::string head = "frame#" + std::to_string(i) + " 帧高=" + std::to_string(f.height) + " -> ";
        if (st.height >= max_height) {
            say("已达高度上限 " + std::to_string(max_height) + "px，剩余 " + std::to_string(N - i) + " 帧不再拼接");
            skipped += N - i;
            break;
        }
        // Stays Rejected for a frame of another width, under 20 rows or with a buffer of the wrong
        // size; such a frame does not reach stitcher_append.
        AppendOutcome out{AppendKind::Rejected};
        if (f.width == st.width && f.height >= 20 && f.bgra.size() == uint64_t(f.width) * f.height * 4)
            out = stitcher_append(st, f);
        switch (out.kind) {
            case AppendKind::Appended:
                ++used;
                last_dropped = false;
                say(head + "对齐成功，追加 " + std::to_string(out.rows) + " 行（长图 " + std::to_string(st.height) + "px）");
                break;
            case AppendKind::NoAdvance:
                ++used;
                ++skipped;
                say(head + "内容未前进（未滚动/已到底/粘性底栏），跳过");
                break;
            case AppendKind::Rejected:
                ++dropped;
                last_dropped = true;
                say(head + "对齐验证失败（滚过头/内容突变），丢弃该帧");
                break;
        }
        // An uncertain position adds to `dropped` even if the frame's rows were appended; the
        // total becomes the result's approx.
        if (out.uncertain) {
            ++dropped;
            say(head + "重复内容有多个同样吻合的位置，按上一步的滚动距离取位，长图可能不精确");
        }
    }

    const uint64_t h0 = st.height;
    // Rows can be missing at the end only when the last frames were dropped; at
    // the height limit the end is where the user asked it to be.
    if (last_dropped && st.height < max_height) tail_pass(st, frames, log);
    // Runs after tail_pass: rows added at the content end leave the seams above in place, while
    // rows inserted here shift later seams without updating st.seams.
    gap_pass(st, frames, log);
    if (st.height != h0)
        say("接缝保护：补回 " + std::to_string(st.height - h0) + " 行被跳过内容（长图 " + std::to_string(h0) + "px -> " +
            std::to_string(st.height) + "px）");

    return single_image_result(std::move(st), used, dropped, skipped, std::move(debug), "拼接结果无效");
}

// Consumes the Stitcher. An empty image gives the caller's error text before any encoding;
// otherwise the single image counts as one slice, with its raw height equal to its height.
Result<StitchResult> single_image_result(Stitcher&& st, uint64_t frames, uint64_t approx, uint64_t skipped,
                                         std::string debug, std::string_view empty_error) {
    Frame image = stitcher_finish(std::move(st));
    if (image.height == 0 || image.bgra.empty()) return Error{std::string(empty_error)};
    auto png = encode_png_b64(image);
    if (!png) return png.error();
    StitchResult r;
    r.png = std::move(png).value();
    r.mime = "image/png";
    r.frames = frames;
    r.width = image.width;
    r.height = image.height;
    r.raw_height = image.height;
    r.slices = 1;
    r.approx = approx;
    r.skipped = skipped;
    r.debug = std::move(debug);
    return r;
}

}  // namespace hv::longshot
