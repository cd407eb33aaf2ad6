// The body of the frame stitching command: the page's base64 frames go to the
// external stitcher first; when that is not possible or fails, they are decoded
// and stitched by the built-in batch stitcher, and `stitcher` says so, carrying
// the external stitcher's failure. Runs on the caller's thread (the event loop).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/result.h"
#include "longshot/external_stitcher.h"
#include "longshot/stitch_log.h"

namespace hv::longshot {

inline constexpr uint64_t kDefaultStitchMaxHeight = 60000;

// "native" -> "Native".
std::string capitalized(std::string word);

// The StitchResult's ten keys plus `stitcher`; "没有可拼接的帧" for an empty list,
// else the fallback's failures (the frame decoder's, the built-in stitcher's).
Result<nlohmann::json> stitch_frames_command(const std::vector<std::string>& frames, std::optional<uint64_t> max_height,
                                             std::optional<int32_t> scroll_px, const ExternalStitcherConfig& cfg,
                                             const StitchLog& log);

}  // namespace hv::longshot
