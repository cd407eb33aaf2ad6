// Workspace folders: the default root under Documents, listing and creating the
// folders inside a root, and opening a folder after making sure it exists.
// Paths cross the bridge as repaired UTF-8 text (core/text.h). The file-manager
// start itself is the caller's (platform/folder_opener.h); these functions only
// touch the file system.
// All functions run on the calling thread (the event-loop thread for commands).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/result.h"
#include "core/text.h"

namespace hv {

inline constexpr std::string_view kDefaultWorkspaceName = "衡岫资料";

// Characters never allowed in a workspace folder name.
inline constexpr std::string_view kForbiddenNameChars = "\\/:*?\"<>|";

struct WorkspaceDir {
    std::string name;  // the folder's own name
    std::string path;  // root joined with the name
};
nlohmann::json to_json_value(const std::vector<WorkspaceDir>& dirs);

// A path as bridge text (repaired UTF-8).
std::string path_text(const std::filesystem::path& p);

// The default root (Documents joined with "衡岫资料"), created when nothing exists
// there. `documents_dir` "" means the Documents folder is unknown.
Result<std::string> workspace_root_default(const std::string& documents_dir);

// A workspace root is an absolute folder other than the disk's root ("/"); the
// error says which rule `root` breaks.
Status check_workspace_root(const std::string& root);

// The real folders directly inside `root` (symbolic links are judged by
// themselves and never listed), sorted by the UTF-8 bytes of their names.
Result<std::vector<WorkspaceDir>> list_workspace_dirs(const std::string& root);

// Creates `root`/`name` (and a missing root) after trimming the name; the answer
// is the new folder's path. The name cannot leave the root: folder separators
// are among the refused characters, and "." and ".." always exist. The root
// must pass check_workspace_root.
Result<std::string> create_workspace_dir(const std::string& root, const std::string& name);

// Creates the folder `path` when missing and hands it to `open` (the file
// manager). `path` must be absolute: a relative one would depend on the
// program's working folder.
using FolderOpenFn = std::function<Status(const std::string& path)>;
Status open_workspace_folder(const std::string& path, const FolderOpenFn& open);

}  // namespace hv
