// Frames sent back by a page as base64 PNG texts, decoded into BGRA frames.
//
// Strict on purpose: the text is trimmed of Unicode white space at both ends and
// must then be canonical standard base64 (length a multiple of four, "=" padding,
// zero unused bits, no white space or "data:" header inside); the PNG must be
// 8-bit-per-channel RGBA (what the capture encoder writes). Pure functions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "core/text.h"
#include "win_cap/frame.h"

namespace hv::longshot {

// Fails with "base64 解码失败: ", "PNG 解析失败: ", "PNG 读帧失败: " (each followed
// by the fault) or "不支持的 PNG 色彩类型: " + "Grayscale" / "Rgb" / "Indexed" /
// "GrayscaleAlpha".
Result<Frame> decode_frame_b64(std::string_view text);

// Every text in order; the first failure's message, unchanged, ends the call.
Result<std::vector<Frame>> decode_frames(const std::vector<std::string>& texts);

// The description of the first fault of `text` as canonical standard base64, or
// an empty text when it has none.
std::string base64_fault(std::string_view text);

}  // namespace hv::longshot
