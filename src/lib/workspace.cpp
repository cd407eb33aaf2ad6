/*
 * Finds or creates the default workspace root, lists and creates folders inside a root, and
 * prepares a folder for the file manager. Listing and creating both pass the root through
 * check_workspace_root before touching the disk. File-system calls take an error_code, so a
 * failure is reported through `ec` instead of being thrown, and paths in results leave as repaired
 * UTF-8.
 */
#include "lib/workspace.h"

#include <algorithm>
#include <system_error>

namespace hv {
namespace fs = std::filesystem;

namespace {

bool has_forbidden_char(std::string_view name) {
    for (char c : name) {
        // Control characters are refused too: Windows forbids them in names, and a
        // NUL would silently cut the path short in every system call.
        if (static_cast<unsigned char>(c) < 0x20) return true;
        if (kForbiddenNameChars.find(c) != std::string_view::npos) return true;
    }
    return false;
}

std::string errno_text(std::errc e) { return std::make_error_code(e).message(); }

}  // namespace

std::string path_text(const fs::path& p) { return repair_utf8(p.native()); }

// Starting from an explicit array makes an empty list come out as [] rather than null.
nlohmann::json to_json_value(const std::vector<WorkspaceDir>& dirs) {
    nlohmann::json arr = nlohmann::json::array();
    for (const auto& d : dirs) arr.push_back({{"name", d.name}, {"path", d.path}});
    return arr;
}

Result<std::string> workspace_root_default(const std::string& documents_dir) {
    if (documents_dir.empty()) return Error::with("获取文档目录失败: ", "the Documents folder is not known");
    fs::path root = fs::path(documents_dir) / fs::path(std::string(kDefaultWorkspaceName));
    std::error_code ec;
    // Whatever already holds the name is accepted as it stands, a link included, without following
    // it.
    if (fs::exists(fs::symlink_status(root, ec))) return path_text(root);
    fs::create_directories(root, ec);
    if (ec) return Error{ec.message()};
    return path_text(root);
}

Status check_workspace_root(const std::string& root) {
    // A NUL would cut the path short in system calls, so the path checked would not be the path
    // used.
    if (root.find('\0') != std::string::npos) return Error{errno_text(std::errc::invalid_argument)};
    // A relative root would be the program's working folder.
    if (root.empty() || !fs::path(root).is_absolute()) return Error{"工作空间根目录必须是绝对路径: " + repair_utf8(root)};
    // Normalised as text, without looking at the disk, so "/data/.." becomes "/" and is refused
    // too.
    const fs::path n = fs::path(root).lexically_normal();
    if (n == n.root_path()) return Error{"工作空间根目录不能是磁盘根目录: " + repair_utf8(root)};
    return ok_status();
}

Result<std::vector<WorkspaceDir>> list_workspace_dirs(const std::string& root) {
    if (Status st = check_workspace_root(root); !st) return Error::with("读取目录失败: ", st.error_text());
    std::error_code ec;
    fs::directory_iterator it(fs::path(root), ec);
    if (ec) return Error::with("读取目录失败: ", ec.message());
    std::vector<WorkspaceDir> out;
    // On an error increment(ec) yields the end iterator, so a failure midway ends the walk and the
    // folders found so far are returned.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code sec;
        fs::file_status st = it->symlink_status(sec);  // the entry itself, never its target
        if (sec || !fs::is_directory(st)) continue;
        const fs::path& p = it->path();
        out.push_back({path_text(p.filename()), path_text(p)});
    }
    // Directory order is unspecified, hence the sort; by bytes "Z" comes before "a", and ASCII
    // names before Chinese ones.
    std::stable_sort(out.begin(), out.end(), [](const WorkspaceDir& a, const WorkspaceDir& b) { return a.name < b.name; });
    return out;
}

Result<std::string> create_workspace_dir(const std::string& root, const std::string& name) {
    std::string_view n = trim_unicode_space(name);
    if (n.empty()) return Error{"工作空间名称不能为空"};
    // Checked on the trimmed name, the one that gets joined. Without separators it stays a single
    // path element, so "a/b" or "/tmp" cannot lead elsewhere.
    if (has_forbidden_char(n)) return Error{"名称不能包含 \\ / : * ? \" < > | 等字符"};
    if (n == "." || n == "..") return Error{"同名目录已存在"};  // every folder has both
    if (Status st = check_workspace_root(root); !st) return st.error();
    fs::path target = fs::path(root) / fs::path(std::string(n));
    std::error_code ec;
    // symlink_status: a dangling link also occupies the name.
    if (fs::exists(fs::symlink_status(target, ec))) return Error{"同名目录已存在"};
    fs::create_directories(target, ec);
    if (ec) return Error{ec.message()};
    return path_text(target);
}

Status open_workspace_folder(const std::string& path, const FolderOpenFn& open) {
    if (path.find('\0') != std::string::npos) return Error::with("创建目录失败: ", errno_text(std::errc::invalid_argument));
    fs::path p(path);
    if (!p.is_absolute()) return Error::with("创建目录失败: ", "not an absolute path: " + repair_utf8(path));
    std::error_code ec;
    // A folder that already exists is no error here, so first and later openings take the same
    // path.
    fs::create_directories(p, ec);
    if (ec) return Error::with("创建目录失败: ", ec.message());
    if (!fs::exists(fs::status(p, ec))) return Error::with("路径不存在: ", repair_utf8(path));
    if (Status st = open(path); !st) return Error::with("启动 explorer 失败: ", st.error_text());
    return ok_status();
}

}  // namespace hv
