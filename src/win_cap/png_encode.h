// PNG encoding of frames, and base64 of the file: how every image crosses the bridge.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/result.h"
#include "win_cap/frame.h"

namespace hv {

Result<std::vector<uint8_t>> encode_png(const Frame& f);
Result<std::string> encode_png_b64(const Frame& f);

// Scales a frame down to `width` pixels wide, keeping the aspect ratio; a frame
// already no wider is returned unchanged.
Frame resize_to_width(const Frame& f, uint32_t width);

}  // namespace hv
