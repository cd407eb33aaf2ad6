// The native long screenshot in one call: park the cursor over the region, capture
// the first frame, then scroll (the adaptive scroll step), settle, capture, test
// for a still picture and append to the built-in stitcher until a stop rule fires;
// at the end offer every captured frame to the external stitcher and answer with
// its image, or with the one the built-in stitcher built along the way.
//
// Stop rules: the frame or height limit, the cursor leaving the region, a still
// picture, two appends in a row that brought nothing, a failed capture, and a stop
// request from outside (the Esc key): the run then answers with what it has.
//
// Runs on the calling thread (a worker of the command's pool) for the whole run.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/result.h"
#include "longshot/external_stitcher.h"
#include "longshot/stitch_log.h"
#include "longshot/stitch_result.h"
#include "win_cap/frame.h"

namespace hv::longshot {

struct LongShotOptions {
    uint64_t settle_ms = 260;      // 60..2000
    uint64_t max_frames = 40;      // 2..120
    uint64_t max_height = 20000;   // rows, 2000..60000
    float still_threshold = 1.5f;
};

// The options from the command's arguments: absent takes the default, values
// outside the range become its nearest bound.
LongShotOptions long_shot_options(std::optional<uint64_t> settle_ms, std::optional<uint64_t> max_frames,
                                  std::optional<uint64_t> max_height);

struct LongShotHooks {
    // [frames counted, long-image height] after each counted frame; any thread.
    std::function<void(uint64_t frames, uint64_t height)> progress;
    // Polled between steps; true ends the capture and stitches what there is.
    std::function<bool()> stop_requested;
    ExternalStitcherConfig external;
    const StitchLog* log = nullptr;  // nullptr: the system's
};

// Fails with "框选区域无效", "框选区域太小，请框出完整的聊天内容区", the first
// capture's or stitcher_new's message, a scroll step's message, "未截到有效画面"
// or the PNG encoder's message.
Result<StitchResult> capture_long_shot(const Region& r, const LongShotOptions& opts, const LongShotHooks& hooks);

}  // namespace hv::longshot
