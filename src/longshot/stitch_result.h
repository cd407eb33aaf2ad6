// StitchResult: one stitched long image as every stitcher returns it and as the
// stitching commands answer it.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace hv::longshot {

struct StitchResult {
    std::string png;   // base64 of the image file (PNG, or JPEG from an external stitcher)
    std::string mime;  // "image/png" or "image/jpeg"
    uint64_t frames = 0;
    uint64_t width = 0;
    uint64_t height = 0;
    uint64_t raw_height = 0;
    uint64_t slices = 0;
    uint64_t approx = 0;   // frames dropped, or placed with doubt: the image may not be exact
    uint64_t skipped = 0;  // frames that brought nothing new, or left over at the height limit
    std::string debug;     // diagnostic lines, each ended by a line feed
};

// The ten keys of the answer, nothing else.
inline nlohmann::json to_json(const StitchResult& r) {
    return {{"png", r.png},       {"mime", r.mime},       {"frames", r.frames},         {"width", r.width},
            {"height", r.height}, {"raw_height", r.raw_height}, {"slices", r.slices}, {"approx", r.approx},
            {"skipped", r.skipped}, {"debug", r.debug}};
}

}  // namespace hv::longshot
