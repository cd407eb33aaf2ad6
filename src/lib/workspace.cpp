#include "lib/workspace.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

namespace hv {
namespace fs = std::filesystem;

namespace {

// Length of the valid UTF-8 sequence at s[i], or the length of its maximal valid
// prefix as a negative number (-1 at least) when it is broken.
int utf8_seq(std::string_view s, size_t i) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) return 1;
    int need;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return -1;
    }
    for (int k = 1; k <= need; ++k) {
        if (i + k >= s.size()) return -k;
        unsigned char n = b(i + k);
        unsigned char l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
        if (n < l || n > h) return -k;
    }
    return need + 1;
}

uint32_t decode_at(std::string_view s, size_t i, int len) {
    auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[k])); };
    switch (len) {
        case 1: return b(i);
        case 2: return ((b(i) & 0x1F) << 6) | (b(i + 1) & 0x3F);
        case 3: return ((b(i) & 0x0F) << 12) | ((b(i + 1) & 0x3F) << 6) | (b(i + 2) & 0x3F);
        default: return ((b(i) & 0x07) << 18) | ((b(i + 1) & 0x3F) << 12) | ((b(i + 2) & 0x3F) << 6) | (b(i + 3) & 0x3F);
    }
}

bool is_unicode_space(uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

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

std::string repair_utf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        int n = utf8_seq(s, i);
        if (n > 0) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            out.append("\xEF\xBF\xBD");
            i += static_cast<size_t>(-n);
        }
    }
    return out;
}

std::string path_text(const fs::path& p) { return repair_utf8(p.native()); }

std::string_view trim_unicode_space(std::string_view s) {
    size_t begin = 0;
    while (begin < s.size()) {
        int n = utf8_seq(s, begin);
        if (n <= 0 || !is_unicode_space(decode_at(s, begin, n))) break;
        begin += n;
    }
    size_t end = s.size();
    while (end > begin) {
        size_t lead = end - 1;
        while (lead > begin && (static_cast<unsigned char>(s[lead]) & 0xC0) == 0x80) --lead;
        int n = utf8_seq(s, lead);
        if (n <= 0 || lead + n != end || !is_unicode_space(decode_at(s, lead, n))) break;
        end = lead;
    }
    return s.substr(begin, end - begin);
}

nlohmann::json to_json_value(const std::vector<WorkspaceDir>& dirs) {
    nlohmann::json arr = nlohmann::json::array();
    for (const auto& d : dirs) arr.push_back({{"name", d.name}, {"path", d.path}});
    return arr;
}

Result<std::string> workspace_root_default(const std::string& documents_dir) {
    if (documents_dir.empty()) return Error::with("获取文档目录失败: ", "the Documents folder is not known");
    fs::path root = fs::path(documents_dir) / fs::path(std::string(kDefaultWorkspaceName));
    std::error_code ec;
    if (fs::exists(fs::symlink_status(root, ec))) return path_text(root);
    fs::create_directories(root, ec);
    if (ec) return Error{ec.message()};
    return path_text(root);
}

Result<std::vector<WorkspaceDir>> list_workspace_dirs(const std::string& root) {
    if (root.find('\0') != std::string::npos) return Error::with("读取目录失败: ", errno_text(std::errc::invalid_argument));
    std::error_code ec;
    fs::directory_iterator it(fs::path(root), ec);
    if (ec) return Error::with("读取目录失败: ", ec.message());
    std::vector<WorkspaceDir> out;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code sec;
        fs::file_status st = it->symlink_status(sec);  // the entry itself, never its target
        if (sec || !fs::is_directory(st)) continue;
        const fs::path& p = it->path();
        out.push_back({path_text(p.filename()), path_text(p)});
    }
    std::stable_sort(out.begin(), out.end(), [](const WorkspaceDir& a, const WorkspaceDir& b) { return a.name < b.name; });
    return out;
}

Result<std::string> create_workspace_dir(const std::string& root, const std::string& name) {
    std::string_view n = trim_unicode_space(name);
    if (n.empty()) return Error{"工作空间名称不能为空"};
    if (has_forbidden_char(n)) return Error{"名称不能包含 \\ / : * ? \" < > | 等字符"};
    if (n == "." || n == "..") return Error{"同名目录已存在"};  // every folder has both
    if (root.find('\0') != std::string::npos) return Error{errno_text(std::errc::invalid_argument)};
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
    fs::create_directories(p, ec);
    if (ec) return Error::with("创建目录失败: ", ec.message());
    if (!fs::exists(fs::status(p, ec))) return Error::with("路径不存在: ", repair_utf8(path));
    if (Status st = open(path); !st) return Error::with("启动 explorer 失败: ", st.error_text());
    return ok_status();
}

}  // namespace hv
