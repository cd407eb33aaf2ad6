// How far the picture of a screen region moved vertically between two captures.
//
// The measurement compares row profiles of the left 88 % of the width (the right
// edge holds scroll bars and floating badges): each row is cut into cells of 8
// pixels and a cell holds their mean grey. Rows that are the same at the same place
// in both frames at the very top and bottom are a fixed title bar or input box and
// take no part; when every row is the same, the picture did not move, which is an
// outcome of its own rather than a guessed shift. Rows are active when they have
// texture (edges between cells), so grey backgrounds (245, 250) count as empty like
// white ones.
//
// Every shift is scored cheaply over the whole overlap on coarse 32-pixel cells;
// the best few are checked row by row on the full profile. A shift is consistent
// when at least 8 active rows line up and at most a fifth of the compared rows
// differ (a floating badge over the content differs at every shift alike). When
// consistent shifts disagree by more than a row (a run of identical bubbles, a
// repeated pattern) the two frames cannot tell them apart: the answer is no shift,
// with the alternatives listed, never a guess. A caller that knows roughly how far
// it scrolled can settle it with the expected shift.
//
// Pure functions on the calling thread, except the diagnostic line: when the
// environment variable HV_MEASURE_DEBUG is set, each measurement that scored a
// candidate writes "[measure] results=[(shift, score), ...]" to standard error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "longshot/grey_frame.h"
#include "win_cap/frame.h"

namespace hv::longshot {

// One band's result: its shift in rows and the mean grey difference of the match.
struct BandMatch {
    int32_t shift = 0;
    double score = 0;
};

enum class Motion {
    Moved,    // `shift` holds the measured shift
    Still,    // the two frames show the same picture
    Unknown,  // no reliable measurement (too small, different sizes, nothing to match, ambiguous)
};

struct ShiftOutcome {
    Motion motion = Motion::Unknown;
    int32_t shift = 0;              // rows; content at row r of the earlier frame is at r − shift of the later
    std::vector<BandMatch> bands;   // the consistent shifts behind the answer with their mean difference, best first
    uint32_t fixed_top = 0;         // rows of fixed bar found at the top
    uint32_t fixed_bottom = 0;      // and at the bottom
    // Shifts that fit as well as the answer or instead of it (more than a row
    // apart): non-empty only for an ambiguous pair, whose motion is Unknown.
    std::vector<int32_t> alternatives;
};

// The full answer for an earlier frame A and a later frame B.
ShiftOutcome measure_motion(const GreyFrame& earlier, const GreyFrame& later);

// The same, settling an ambiguous pair with the shift the caller expects: when
// exactly one of the consistent shifts lies within `tolerance` rows of `expected`,
// it is the answer.
ShiftOutcome measure_motion(const GreyFrame& earlier, const GreyFrame& later, int32_t expected, uint32_t tolerance);

// The shift when the picture moved, none when it did not or cannot be measured.
std::optional<int32_t> measure_shift(const GreyFrame& earlier, const GreyFrame& later);

// Against the frame kept from the previous scroll step: none when there is none,
// when the sizes differ, or when the grey pictures are the same (sampled mean
// difference below 1.5); otherwise measure_shift.
std::optional<int32_t> measure_since_last(const std::optional<Frame>& stored, const GreyFrame& current);

// The same with the full answer (Still for an unchanged picture, Unknown when
// there is no stored frame of this size), so that a caller also learns the fixed bars.
ShiftOutcome motion_since_last(const std::optional<Frame>& stored, const GreyFrame& current);

// The diagnostic line's text for a list of band matches, e.g.
// "[measure] results=[(230, 3.5), (228, 4.25)]" (no line feed).
std::string measure_debug_line(const std::vector<BandMatch>& bands);

// The process-wide slot holding the last frame of the previous scroll step. The
// lock is held only while a frame moves in or out.
std::optional<Frame> take_last_frame();
void store_last_frame(std::optional<Frame> frame);

}  // namespace hv::longshot
