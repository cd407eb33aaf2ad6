// Files exported by the agent: the plain file name they are saved under, the
// checks on a target path, the cache folder, and the wording of a failed
// download. The transfer itself is handed in (platform/http_download.h), so this
// stays free of network code.
//
// The server chooses the names, so a saved name is always one plain name inside
// its folder: no folder parts, never "." or "..", none of the characters Windows
// forbids, not a Windows device name, at most 255 bytes, never empty.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "platform/http_download.h"

namespace hv {

inline constexpr std::string_view kAgentExportsDir = "agent_exports";
inline constexpr std::string_view kFallbackExportName = "export.bin";
inline constexpr size_t kMaxFileNameBytes = 255;

// `name` with each of \ / : * ? " < > |, each control character (C0, DEL, C1),
// each line or paragraph separator and each bidirectional control (U+202E turns
// "exe.txt" around on screen) replaced by "_".
std::string sanitize_file_name_chars(std::string_view name);

// The cache file name for a server-chosen `name`: characters replaced as above,
// Unicode white space and "." removed from both ends, a Windows device name
// ("CON", "lpt1.txt") given a leading "_", cut to 255 bytes keeping the
// extension; "export.bin" when nothing is left.
std::string plain_agent_file_name(std::string_view name);

// A target of `agent_file_save`: an absolute path whose last part is a name (not
// empty, ".", ".."), with no "." or ".." part anywhere (a name joined by hand must
// not climb out of the folder it was joined to), and whose existing folders are
// real folders, not symbolic links (a link inside a workspace would carry the
// file outside it). The error is worded as a failed write.
Status check_agent_save_path(std::string_view path);

// The path `agent_file_save` writes: `path` checked as above, its last part made
// plain by plain_agent_file_name, as agent_file_prepare's names are.
Result<std::string> agent_save_target(std::string_view path);

// The cache folder (the application's local data folder joined with
// "agent_exports"), created when missing; refused when it is a symbolic link.
Result<std::string> prepare_agent_exports_dir(const std::string& app_local_data_dir);

// Downloads `url` to agent_save_target(`path`) with `fetch` and answers that
// path, or the failure as
// "下载失败: ", "读取失败: ", "创建目录失败: " or "写入失败: " + cause.
using AgentFetchFn = std::function<platform::DownloadReport(const std::string& url, const std::string& path)>;
Result<std::string> download_agent_file(const std::string& url, const std::string& path, const AgentFetchFn& fetch);

}  // namespace hv
