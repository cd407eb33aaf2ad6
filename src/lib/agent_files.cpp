/*
 * Decides where a download may be written, then runs it. A requested path is checked for shape and
 * for links among its folders, its last part is rewritten into a plain file name, and the result
 * can be held against permitted roots or a dialog choice before the fetch function is called. The
 * rewritten path, not the requested one, is what gets fetched to and returned, so callers must go
 * on with that. Failures come back as a fixed prefix plus a cause. The checks read the file system
 * but change nothing; only the exports folder is created here.
 */
#include "lib/agent_files.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "lib/workspace.h"

namespace hv {
namespace fs = std::filesystem;

namespace {

// Repeats until a pass removes nothing, because dropping a dot can bare a space and the reverse: "
// . a. " becomes " a", then "a".
std::string_view strip_space_and_dots(std::string_view s) {
    for (;;) {
        std::string_view t = trim_unicode_space(s);
        while (!t.empty() && t.front() == '.') t.remove_prefix(1);
        while (!t.empty() && t.back() == '.') t.remove_suffix(1);
        if (t.size() == s.size()) return t;
        s = t;
    }
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Windows opens a device, not a file, for these names with any extension.
bool is_device_name(std::string_view name) {
    // Cut at the first dot, then trimmed, so "con .tar.gz" is still recognised as "con".
    std::string_view stem = name.substr(0, name.find('.'));
    stem = trim_unicode_space(stem);
    std::string s;
    for (char c : stem) s.push_back(lower(c));
    static constexpr std::array<std::string_view, 4> plain{"con", "prn", "aux", "nul"};
    for (auto p : plain)
        if (s == p) return true;
    if (s.size() == 4 && (s.rfind("com", 0) == 0 || s.rfind("lpt", 0) == 0) && s[3] >= '1' && s[3] <= '9') return true;
    return false;
}

// Longest prefix of `s` within `max` bytes that ends on a UTF-8 character boundary.
std::string_view utf8_prefix(std::string_view s, size_t max) {
    if (s.size() <= max) return s;
    // s[end] is the first byte left out. If it continues a character, the cut moves back to that
    // character's lead byte: "aé" with max 2 gives "a".
    size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return s.substr(0, end);
}

}  // namespace

namespace {

// Bytes of the invisible or misleading character starting at `s[i]` (C1 control,
// line and paragraph separator, bidirectional control), or 0.
size_t invisible_char_len(std::string_view s, size_t i) {
    // Reads past the end as 0, which matches no range, so a sequence cut short yields 0 instead of
    // an overrun.
    auto at = [&](size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
    if (at(0) == 0xC2 && at(1) >= 0x80 && at(1) <= 0x9F) return 2;  // U+0080..U+009F
    if (at(0) != 0xE2) return 0;
    if (at(1) == 0x80 && (at(2) == 0x8E || at(2) == 0x8F || (at(2) >= 0xA8 && at(2) <= 0xAE))) return 3;  // U+200E/F, U+2028..U+202E
    if (at(1) == 0x81 && at(2) >= 0xA6 && at(2) <= 0xA9) return 3;  // U+2066..U+2069
    return 0;
}

}  // namespace

// Works on bytes and puts one "_" for each refused character, however many bytes it had. Broken
// UTF-8 passes through, which is why plain_file_name repairs the result.
std::string sanitize_file_name_chars(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F || kForbiddenNameChars.find(name[i]) != std::string_view::npos) {
            out.push_back('_');
            ++i;
        } else if (size_t n = invisible_char_len(name, i)) {
            out.push_back('_');
            i += n;
        } else {
            out.push_back(name[i]);
            ++i;
        }
    }
    return out;
}

std::string plain_file_name(std::string_view name, std::string_view fallback, size_t max_bytes) {
    // Repair comes before the length cut, as one broken byte grows to the three of U+FFFD.
    std::string cleaned = repair_utf8(sanitize_file_name_chars(name));
    std::string out(strip_space_and_dots(cleaned));
    if (out.empty()) return std::string(fallback);
    if (is_device_name(out)) out.insert(0, "_");
    if (out.size() > max_bytes) {
        // A last extension of up to 32 bytes, dot included, is kept and the stem pays for the cut:
        // "abcdefghij.txt" with max_bytes 10 becomes "abcdef.txt". The stem is stripped again
        // because the cut can expose a space or dot at its end.
        size_t dot = out.rfind('.');
        std::string ext = dot != std::string::npos && dot > 0 && out.size() - dot <= 32 ? out.substr(dot) : std::string();
        std::string stem(strip_space_and_dots(utf8_prefix(out, max_bytes - ext.size())));
        out = stem.empty() ? std::string(utf8_prefix(out, max_bytes)) : stem + ext;
    }
    return out;
}

std::string plain_agent_file_name(std::string_view name) { return plain_file_name(name, kFallbackExportName); }

Status check_agent_save_path(std::string_view path) {
    auto bad = [&](std::string_view why) { return Error::with("写入失败: ", std::string(why) + ": " + repair_utf8(path)); };
    if (path.empty()) return bad("empty target path");
    if (path.find('\0') != std::string_view::npos) return bad("target path contains a NUL character");
    fs::path p{std::string(path)};
    if (!p.is_absolute()) return bad("target path is not absolute");
    // A path with a trailing "/" has an empty last part and is refused here.
    fs::path leaf = p.filename();
    if (leaf.empty() || leaf == "." || leaf == "..") return bad("target path does not name a file");
    for (const fs::path& part : p)
        if (part == "." || part == "..") return bad("target path leaves its folder");
    // Each folder that exists is judged by itself, not by what a link points at.
    fs::path walked;
    // Grows walked by one part a turn, from the root down. The first missing folder ends the walk,
    // since nothing can exist below it. The last part is left to agent_save_target.
    for (const fs::path& part : p.parent_path()) {
        walked /= part;
        std::error_code ec;
        fs::file_status st = fs::symlink_status(walked, ec);
        if (ec || st.type() == fs::file_type::not_found) break;  // created by the download
        if (st.type() == fs::file_type::symlink) return bad("target folder is a symbolic link: " + repair_utf8(walked.string()));
        if (st.type() != fs::file_type::directory) return bad("target folder is not a folder: " + repair_utf8(walked.string()));
    }
    return ok_status();
}

Result<std::string> agent_save_target(std::string_view path) {
    if (Status st = check_agent_save_path(path); !st) return st.error();
    fs::path p{std::string(path)};
    fs::path target = p.parent_path() / plain_agent_file_name(p.filename().string());
    // Cleaning can change the name ("/d/con.txt" becomes "/d/_con.txt"), so what stands at either
    // path is examined; a folder or device at one of them is an error.
    for (const fs::path& q : {p, target}) {
        std::error_code ec;
        fs::file_status st = fs::symlink_status(q, ec);
        if (!ec && st.type() != fs::file_type::not_found && st.type() != fs::file_type::regular &&
            st.type() != fs::file_type::symlink)  // a link is replaced, never followed
            return Error::with("写入失败: ", "the target is not a regular file: " + path_text(q));
    }
    return target.string();
}

namespace {

// Lexically normal, without the empty last part a trailing "/" leaves.
fs::path clean(const fs::path& p) {
    fs::path n = p.lexically_normal();
    // "/a/b/" becomes "/a/b"; "/" has no relative part and stays, or the root would be lost.
    if (!n.has_filename() && n.has_relative_path()) n = n.parent_path();
    return n;
}

// Whether `p` lies below `root` (both absolute), not `root` itself.
bool is_below(const fs::path& path, const fs::path& base) {
    const fs::path p = clean(path), root = clean(base);
    auto pi = p.begin(), ri = root.begin();
    // Compares whole parts, so "/a/bc" is not below "/a/b" as a string prefix would have it. A
    // part left over in p afterwards proves it lies deeper than root.
    for (; ri != root.end(); ++ri, ++pi) {
        if (ri->empty()) continue;  // the empty last part of "/a/b/"
        if (pi == p.end() || *pi != *ri) return false;
    }
    return pi != p.end();
}

}  // namespace

// Compares paths by their text alone and resolves no links. Empty or relative roots are skipped.
// The dialog choice is asked about both spellings, since the user may have picked the name before
// it was cleaned.
Status check_agent_save_place(const std::string& given, const std::string& target, const AgentSavePlaces& places) {
    const fs::path t = fs::path(target).lexically_normal();
    for (const std::string& root : places.roots) {
        if (root.empty() || !fs::path(root).is_absolute()) continue;
        if (is_below(t, fs::path(root).lexically_normal())) return ok_status();
    }
    if (places.chosen && (places.chosen(given) || places.chosen(target))) return ok_status();
    return Error::with("写入失败: ", "not inside the workspace or the Downloads folder, nor chosen in a save dialog: " +
                                          repair_utf8(given));
}

// True for a folder strictly below home, /media or /mnt with no hidden part anywhere:
// "/home/u/docs" passes for home "/home/u", while "/home/u" itself and "/home/u/.config/x" do not.
// An empty or relative home leaves just the two mount roots.
bool is_plain_user_folder(std::string_view path, std::string_view home) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    const fs::path p{std::string(path)};
    if (!p.is_absolute()) return false;
    for (const fs::path& part : p) {
        const std::string s = part.string();
        if (s == "." || s == ".." || (!s.empty() && s.front() == '.')) return false;
    }
    const fs::path n = p.lexically_normal();
    if (!home.empty() && fs::path(std::string(home)).is_absolute() && is_below(n, fs::path(std::string(home)).lexically_normal()))
        return true;
    return is_below(n, "/media") || is_below(n, "/mnt");
}

Result<std::string> prepare_agent_exports_dir(const std::string& app_local_data_dir) {
    if (app_local_data_dir.empty()) return Error::with("取缓存目录失败: ", "the local application data folder is not known");
    fs::path dir = fs::path(app_local_data_dir) / fs::path(std::string(kAgentExportsDir));
    std::error_code ec;
    // Must precede the calls below: is_directory follows links, so a link to a folder would pass
    // there.
    if (fs::is_symlink(dir, ec)) return Error::with("创建目录失败: ", "agent_exports is a symbolic link: " + path_text(dir));
    fs::create_directories(dir, ec);
    if (ec) return Error::with("创建目录失败: ", ec.message());
    if (!fs::is_directory(dir, ec)) return Error::with("创建目录失败: ", std::make_error_code(std::errc::not_a_directory).message());
    return path_text(dir);
}

Result<std::string> download_agent_file(const std::string& url, const std::string& path, const AgentFetchFn& fetch,
                                        const AgentSavePlaces* places) {
    Result<std::string> target = agent_save_target(path);
    if (!target) return target.error();
    // Null places skips this check; the path and file type checks above apply either way.
    if (places)
        if (Status st = check_agent_save_place(path, *target, *places); !st) return st.error();
    platform::DownloadReport r = fetch(url, *target);
    if (r.ok()) return *target;
    // failure is read only once ok() has returned false.
    const platform::DownloadFailure& f = *r.failure;
    switch (f.stage) {
        case platform::DownloadStage::Request: return Error::with("下载失败: ", f.cause);
        case platform::DownloadStage::Read: return Error::with("读取失败: ", f.cause);
        case platform::DownloadStage::CreateDir: return Error::with("创建目录失败: ", f.cause);
        case platform::DownloadStage::Write: return Error::with("写入失败: ", f.cause);
        // A cancelled download leaves the switch and gets the same prefix as a failed request.
        case platform::DownloadStage::Cancelled: break;
    }
    return Error::with("下载失败: ", f.cause);
}

}  // namespace hv
