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
#include <vector>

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

// The same for any name proposed from outside (a download's name too), with
// `fallback` when nothing is left and at most `max_bytes` bytes.
std::string plain_file_name(std::string_view name, std::string_view fallback, size_t max_bytes = kMaxFileNameBytes);

// A target of `agent_file_save`: an absolute path whose last part is a name (not
// empty, ".", ".."), with no "." or ".." part anywhere (a name joined by hand must
// not climb out of the folder it was joined to), and whose existing folders are
// real folders, not symbolic links (a link inside a workspace would carry the
// file outside it). The error is worded as a failed write.
Status check_agent_save_path(std::string_view path);

// The path `agent_file_save` writes: `path` checked as above, its last part made
// plain by plain_agent_file_name, as agent_file_prepare's names are; refused when
// something other than a regular file (a device, a pipe, a folder, a link) is
// there already.
Result<std::string> agent_save_target(std::string_view path);

// Where `agent_file_save` may write, since a page names the path: inside one of
// `roots` (the workspace roots and the Downloads folder, at any depth), or exactly
// a file the user chose in the calling window's save dialog (`chosen`).
struct AgentSavePlaces {
    std::vector<std::string> roots;
    std::function<bool(const std::string& path)> chosen;
};
// `target` (a checked agent_save_target) against the places; worded as a failed write.
Status check_agent_save_place(const std::string& given, const std::string& target, const AgentSavePlaces& places);

// Whether a stored workspace root (the pages keep it in the settings, so a page
// can name any folder) is a place for the user's files: an absolute folder inside
// `home` but not `home` itself, or under /media or /mnt, with no hidden part
// (".config") and no "." or "..".
bool is_plain_user_folder(std::string_view path, std::string_view home);

// The cache folder (the application's local data folder joined with
// "agent_exports"), created when missing; refused when it is a symbolic link.
Result<std::string> prepare_agent_exports_dir(const std::string& app_local_data_dir);

// Downloads `url` to agent_save_target(`path`) with `fetch` and answers that
// path, or the failure as
// "下载失败: ", "读取失败: ", "创建目录失败: " or "写入失败: " + cause.
// With `places`, the target must be one of them (check_agent_save_place).
using AgentFetchFn = std::function<platform::DownloadReport(const std::string& url, const std::string& path)>;
Result<std::string> download_agent_file(const std::string& url, const std::string& path, const AgentFetchFn& fetch,
                                        const AgentSavePlaces* places = nullptr);

}  // namespace hv
