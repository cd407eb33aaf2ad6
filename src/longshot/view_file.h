// The long-screenshot viewer's "系统看图": a frame the page shows is written as a
// PNG file of our own for the desktop's image viewer to open.
//
// The page hands over the frame's base64 PNG text; it is decoded (the strict frame
// decoder) and encoded again, so the file holds only a picture this program wrote,
// never the page's bytes. Files go to "hv-wx-view" in the temporary folder, a folder
// that must be this user's own (a shared /tmp could hold another user's folder or a
// link of that name), each under a new name opened without following links; the
// eight newest are kept, since the viewer reads a file some time after it is
// started. Plain file work on the caller's thread.
#pragma once

#include <string>
#include <string_view>

#include "core/result.h"

namespace hv::longshot {

inline constexpr const char* kViewFolder = "hv-wx-view";
inline constexpr size_t kViewFilesKept = 8;

// The written file's path. `temp_root` "" means the system temporary folder.
// Fails with the decoder's message, or "写入看图文件失败: " + the system's text.
Result<std::string> write_view_png(std::string_view png_b64, const std::string& temp_root);

}  // namespace hv::longshot
