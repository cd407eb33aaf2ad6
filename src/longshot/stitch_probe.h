// The stitch probe: for each consecutive pair of frames, whether the later one
// continues the earlier and how many rows they share, by its own row-difference
// search over grey images in both scroll directions (strict, then loose). A
// diagnostic: it uses none of the stitchers, keeps no state, writes no log.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/result.h"
#include "longshot/grey_frame.h"
#include "win_cap/frame.h"

namespace hv::longshot {

struct OverlapCost {
    float cost = 0;  // lower is better
    float ev = 0;    // share of sampled pixel pairs that were not both near white
};

struct ProbeMatch {
    uint32_t offset = 0;  // rows shared: height − shift
    uint32_t shift = 0;   // rows the content moved up from A to B
    float cost = 0;
    float ev = 0;
};

struct ProbePlacement {
    uint32_t offset = 0;
    std::string note;
};

// Cost of A's rows s … h − 1 against B's rows 0 … h − s − 1 (every third column of
// the left nine tenths, every second row pair); nothing when s = 0, s ≥ h,
// h − s < 12 or fewer than 200 pairs carry evidence.
std::optional<OverlapCost> overlap_cost(const GreyFrame& a, const GreyFrame& b, uint32_t h, uint32_t s);

// B's top rows among A's lower rows, shifts 8 … min(limit, h − 13).
std::optional<ProbeMatch> probe_search(const GreyFrame& a, const GreyFrame& b, uint32_t limit);

// Both directions with threshold 20 (24 when `loose`); the placement's offset and
// note, or nothing.
std::optional<ProbePlacement> probe_pair(const Frame& earlier, const Frame& later, bool loose);

// {"pairs": [...], "count": n} for decoded frames.
nlohmann::json probe_report(const std::vector<Frame>& frames);

// The body of wx_stitch_probe: "至少需要 2 帧" for fewer than two texts, the frame
// decoder's message, or the report.
Result<nlohmann::json> stitch_probe(const std::vector<std::string>& texts);

}  // namespace hv::longshot
