// Batch stitching: a whole decoded frame list through the built-in stitcher, then
// two repair passes over the result (seam protection): the tail pass rescues rows
// beyond the long image's end when its last frames were dropped, the gap pass
// fills rows missing at a seam. Every decision is a line in the diagnostic log;
// the per-frame lines, the height-limit line and the summary also go into `debug`.
//
// Whole or approximate: a frame that is dropped, or placed among equally good
// candidates, counts in `approx` with a line in `debug`. The repair passes only
// add rows from a frame whose rows above the matched band agree with the long
// image, and only at textured bands, so flat background or a repeated bubble
// cannot make them copy rows a second time.
//
// Runs on the caller's thread (the event loop for the stitching command).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "longshot/stitch_log.h"
#include "longshot/stitch_result.h"
#include "win_cap/frame.h"

namespace hv::longshot {

// The tag word of the built-in stitcher in the stitching command's `stitcher`.
inline constexpr const char* kBuiltinTag = "native";

// Fails with "没有截到任何帧" (empty list, nothing logged), the message of
// stitcher_new, "拼接结果无效" (an empty long image, e.g. a height limit of 0) or the
// PNG encoder's message. `scroll_px` plays no part.
Result<StitchResult> stitch_frames_builtin(const std::vector<Frame>& frames, uint64_t max_height,
                                           std::optional<int32_t> scroll_px, const StitchLog& log);

struct Stitcher;

// The answer for a finished stitch: one PNG slice of the long image with the
// counters given; `empty_error` when the long image has no rows.
Result<StitchResult> single_image_result(Stitcher&& st, uint64_t frames, uint64_t approx, uint64_t skipped,
                                         std::string debug, std::string_view empty_error);

// Whether the 24 rows from row `ya` of `a` and from row `yb` of `b` match: the
// floored mean absolute difference of blue, green and red over pixels x = 0, 2, 4,
// … below `sample_limit` is at most 3. `row_bytes` is the length of a row of both.
bool band_diff(const uint8_t* a, uint64_t ya, const uint8_t* b, uint64_t yb, uint64_t row_bytes, uint64_t sample_limit);

// The same for one row pair, matching at a value of at most 4.
bool row_diff(const uint8_t* a, uint64_t ya, const uint8_t* b, uint64_t yb, uint64_t row_bytes, uint64_t sample_limit);

}  // namespace hv::longshot
