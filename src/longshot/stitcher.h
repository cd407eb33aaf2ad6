// The built-in stitcher: joins overlapping frames of a vertically scrolled area
// into one long image, one frame at a time.
//
// Each frame is placed by comparing compact row signatures (every fourth pixel,
// vertically smoothed grey) with the long image's, the placement is verified over
// the whole overlap, and only rows below the long image's content end are added.
//
// Fixed bars: rows at the top and bottom of a frame that are the same as in the
// last placed frame at the same place are a title bar or an input box. They take no
// part in the placement, and new rows go in above the bottom bar, so the long
// image shows each bar once (at its top and bottom) instead of stopping at the
// first sticky bar. A frame whose every pixel row matches the last placed frame's
// (up to a blinking caret) did not move and brings nothing.
//
// Repeated content: when several placements fit equally well and would add
// different numbers of rows (a run of identical bubbles), the one whose advance is
// closest to the previous append's wins. The outcome is marked uncertain, so that
// callers can report the image as approximate, unless the scroll has been regular:
// the last unambiguous advances lie within 4 rows of each other, the pick's advance
// lies among them and every other candidate's is more than 16 rows away (the
// pick's neighbours within 4 rows that fit worse are the same placement).
//
// Plain computation on the caller's thread; one thread at a time per Stitcher.
#pragma once

#include <cstdint>
#include <vector>

#include "core/result.h"
#include "win_cap/frame.h"

namespace hv::longshot {

struct Stitcher {
    // height × width × 4 bytes, BGRA, top-down. Room up to max_height rows is
    // reserved at the start (address space only), so appends never reallocate.
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> signatures;  // height × sig_len bytes, one signature per row
    std::vector<uint32_t> activity;   // one per row
    std::vector<uint64_t> seams;      // first row of each appended piece, ascending
    std::vector<uint64_t> seam_scores;  // per seam: the verified placement's score (0 = exact)
    std::vector<bool> seam_uncertain;   // per seam: placed among equally good candidates
    uint64_t width = 0;
    uint64_t sig_len = 0;             // ⌈width / 4⌉
    uint64_t max_height = 0;          // rows
    uint64_t first_height = 0;        // the first frame's full height
    uint64_t height = 0;              // rows of the long image

    // Fixed bars and the frame they were measured against.
    uint64_t header_rows = 0;                 // rows of fixed bar at the top (last measured)
    uint64_t footer_rows = 0;                 // rows of fixed bar at the end of the long image
    std::vector<uint8_t> reference_signatures;  // of the last placed frame (or the first)
    std::vector<uint8_t> reference_pixels;      // that frame's BGRA rows
    uint64_t reference_height = 0;
    bool tail_is_reference = false;           // the long image ends with the reference's last rows
    uint64_t last_advance = 0;                // rows the previous Appended brought (before a cut)
    // Advances of the appends that had a single best placement, most recent last
    // (at most 8): the scroll's regularity that settles repeated content.
    std::vector<uint64_t> sure_advances;

    const uint8_t* signature(uint64_t row) const { return signatures.data() + row * sig_len; }
};

enum class AppendKind {
    Appended,   // `rows` rows were added (at least 1)
    NoAdvance,  // placed, but nothing new (no scroll, the end, the height limit)
    Rejected,   // no acceptable placement (wrong size, unverified, too poor)
};

struct AppendOutcome {
    AppendKind kind = AppendKind::Rejected;
    uint64_t rows = 0;
    bool uncertain = false;  // equally good placements disagreed on the rows to add
};

inline constexpr uint32_t kActiveRow = 6;  // activity at which a row counts as content

// Fails with "首帧尺寸/数据无效（高度需 ≥20px）" unless the frame is at least 1 pixel
// wide, 20 rows high and holds exactly width × height × 4 bytes. A frame taller than
// `max_height` is cut to its first `max_height` rows.
Result<Stitcher> stitcher_new(const Frame& first, uint64_t max_height);

// Places `frame` (only read) and adds its new rows; never fails.
AppendOutcome stitcher_append(Stitcher& st, const Frame& frame);

// The long image; consumes the stitcher.
Frame stitcher_finish(Stitcher&& st);

// Row signatures of a BGRA buffer of `height` rows of `width` pixels (the buffer
// holds height × width × 4 bytes): height × ⌈width / 4⌉ bytes.
std::vector<uint8_t> row_signatures(const uint8_t* bgra, uint64_t width, uint64_t height);

// Floored mean absolute deviation of one signature from its floored mean.
uint32_t row_activity(const uint8_t* sig, uint64_t len);

// Floored mean absolute difference of two signatures of `len` values.
uint32_t signature_distance(const uint8_t* a, const uint8_t* b, uint64_t len);

}  // namespace hv::longshot
