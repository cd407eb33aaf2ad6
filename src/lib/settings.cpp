#include "lib/settings.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <sstream>

#include <spdlog/spdlog.h>

#include "core/json_strict.h"

namespace hv {
namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

template <class T>
std::optional<T> as_int(const json& v) {
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(u);
    }
    if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return std::nullopt;
        } else {
            if (i < 0 || static_cast<uint64_t>(i) > std::numeric_limits<T>::max()) return std::nullopt;
        }
        return static_cast<T>(i);
    }
    return std::nullopt;
}

std::optional<WinState> win_state_from(const json& v) {
    WinState w;
    if (v.is_array()) {
        if (v.size() < 4 || v.size() > 5) return std::nullopt;
        auto width = as_int<uint32_t>(v[0]), height = as_int<uint32_t>(v[1]);
        auto x = as_int<int32_t>(v[2]), y = as_int<int32_t>(v[3]);
        if (!width || !height || !x || !y) return std::nullopt;
        w = {*width, *height, *x, *y, false};
        if (v.size() == 5) {
            if (!v[4].is_boolean()) return std::nullopt;
            w.maximized = v[4].get<bool>();
        }
        return w;
    }
    if (!v.is_object()) return std::nullopt;
    auto get = [&](const char* k) -> const json* {
        auto it = v.find(k);
        return it == v.end() ? nullptr : &*it;
    };
    const json *pw = get("width"), *ph = get("height"), *px = get("x"), *py = get("y"), *pm = get("maximized");
    if (!pw || !ph || !px || !py) return std::nullopt;
    auto width = as_int<uint32_t>(*pw), height = as_int<uint32_t>(*ph);
    auto x = as_int<int32_t>(*px), y = as_int<int32_t>(*py);
    if (!width || !height || !x || !y) return std::nullopt;
    w = {*width, *height, *x, *y, false};
    if (pm) {
        if (!pm->is_boolean()) return std::nullopt;
        w.maximized = pm->get<bool>();
    }
    return w;
}

std::optional<SidePos> side_pos_from(const json& v) {
    const json *px = nullptr, *py = nullptr;
    if (v.is_array()) {
        if (v.size() != 2) return std::nullopt;
        px = &v[0];
        py = &v[1];
    } else if (v.is_object()) {
        auto ix = v.find("x"), iy = v.find("y");
        if (ix == v.end() || iy == v.end()) return std::nullopt;
        px = &*ix;
        py = &*iy;
    } else {
        return std::nullopt;
    }
    auto x = as_int<int32_t>(*px), y = as_int<int32_t>(*py);
    if (!x || !y) return std::nullopt;
    return SidePos{*x, *y};
}

// capshoot: null or a SidePos. Wrapped so "invalid" and "null" differ.
std::optional<std::optional<SidePos>> capshoot_from(const json& v) {
    if (v.is_null()) return std::optional<SidePos>{};
    auto p = side_pos_from(v);
    if (!p) return std::nullopt;
    return std::optional<SidePos>{*p};
}

std::optional<AppState> app_state_from(const json& v) {
    AppState s;
    if (v.is_array()) {
        if (v.size() > 4) return std::nullopt;
        if (v.size() > 0) {
            auto w = win_state_from(v[0]);
            if (!w) return std::nullopt;
            s.main_window = *w;
        }
        if (v.size() > 1) {
            auto c = capshoot_from(v[1]);
            if (!c) return std::nullopt;
            s.capshoot = *c;
        }
        if (v.size() > 2) s.account = v[2];
        if (v.size() > 3) s.system = v[3];
        return s;
    }
    if (!v.is_object()) return std::nullopt;
    if (auto it = v.find("main_window"); it != v.end()) {
        auto w = win_state_from(*it);
        if (!w) return std::nullopt;
        s.main_window = *w;
    }
    if (auto it = v.find("capshoot"); it != v.end()) {
        auto c = capshoot_from(*it);
        if (!c) return std::nullopt;
        s.capshoot = *c;
    }
    if (auto it = v.find("account"); it != v.end()) s.account = *it;
    if (auto it = v.find("system"); it != v.end()) s.system = *it;
    return s;
}

// Duplicate keys are checked in the records only, not inside the pages' sections.
bool app_state_record(int depth, std::string_view parent) {
    return depth == 0 || (depth == 1 && (parent == "main_window" || parent == "capshoot"));
}
bool whole_record(int depth, std::string_view) { return depth == 0; }

// What reading a state file found: nothing (or nothing readable), its text, or
// something that is not a state file at all (a device, a pipe, a folder, a file
// larger than any state file), which is kept aside like an invalid one.
struct FileRead {
    enum class Kind { Missing, Text, Unfit } kind = Kind::Missing;
    std::string text;
    std::string why;  // for Unfit
};

FileRead unfit(std::string why) { return {FileRead::Kind::Unfit, {}, std::move(why)}; }

// Regular files of at most kMaxSettingsFileBytes only. Opened without blocking (a
// FIFO would wait for a writer forever) and judged again by the open file, so a
// link swapped in between the two looks cannot lead to a device; read with the
// limit, so "/dev/zero" behind a link never fills memory.
FileRead read_file(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return {};
    auto judge = [](const struct stat& s) -> std::optional<std::string> {
        if (!S_ISREG(s.st_mode)) return std::string("not a regular file");
        if (static_cast<uint64_t>(s.st_size) > kMaxSettingsFileBytes) return std::string("larger than 16 MiB");
        return std::nullopt;
    };
    if (auto why = judge(st)) return unfit(*why);
    int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return {};
    }
    if (auto why = judge(st)) {
        ::close(fd);
        return unfit(*why);
    }
    std::string text;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return {};
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > kMaxSettingsFileBytes) {
            ::close(fd);
            return unfit("larger than 16 MiB");
        }
    }
    ::close(fd);
    return {FileRead::Kind::Text, std::move(text), {}};
}

std::optional<std::string> read_text(const fs::path& p) {
    FileRead r = read_file(p);
    if (r.kind != FileRead::Kind::Text) return std::nullopt;
    return std::move(r.text);
}

bool write_all(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Temporary file beside the target, flushed, renamed over it, folder flushed: a
// crash leaves either the old file or the new one, never a torn one.
Status write_file_atomic(const fs::path& target, const std::string& data) {
    fs::path tmp = target;
    tmp += ".tmp-" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Error{std::strerror(errno)};
    bool ok = write_all(fd, data) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return Error{std::strerror(err)};
    }
    int dfd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return ok_status();
}

std::string timestamp_now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

std::optional<AppState> parse_app_state(std::string_view text) {
    auto j = parse_json_strict(text, app_state_record);
    if (!j) return std::nullopt;
    return app_state_from(*j);
}

std::optional<WinState> parse_win_state(std::string_view text) {
    auto j = parse_json_strict(text, whole_record);
    if (!j) return std::nullopt;
    return win_state_from(*j);
}

std::optional<SidePos> parse_side_pos(std::string_view text) {
    auto j = parse_json_strict(text, whole_record);
    if (!j) return std::nullopt;
    return side_pos_from(*j);
}

std::string serialize_app_state(const AppState& s) {
    ordered_json o = ordered_json::object();
    ordered_json mw = ordered_json::object();
    mw["width"] = s.main_window.width;
    mw["height"] = s.main_window.height;
    mw["x"] = s.main_window.x;
    mw["y"] = s.main_window.y;
    mw["maximized"] = s.main_window.maximized;
    o["main_window"] = std::move(mw);
    if (s.capshoot) {
        ordered_json c = ordered_json::object();
        c["x"] = s.capshoot->x;
        c["y"] = s.capshoot->y;
        o["capshoot"] = std::move(c);
    } else {
        o["capshoot"] = nullptr;
    }
    // Sections are kept as the pages sent them (their key order included).
    o["account"] = ordered_json::parse(s.account.dump());
    o["system"] = ordered_json::parse(s.system.dump());
    return o.dump();
}

namespace {

// Logs the settings file chosen, once per change of choice: a program folder that
// turned read-only otherwise switches files silently and the pages' settings
// seem lost.
void note_settings_file(const std::string& path, const std::string& why) {
    static std::mutex mu;
    static std::string last;
    std::lock_guard l(mu);
    if (path == last) return;
    last = path;
    if (why.empty())
        spdlog::info("[settings] using {}", path);
    else
        spdlog::warn("[settings] using {}: {}", path, why);
}

}  // namespace

std::optional<std::string> settings_file_path(const SettingsPaths& p) {
    std::string why = "the program's folder is not known";
    if (!p.program_dir.empty()) {
        std::error_code ec;
        fs::path data = fs::path(p.program_dir) / "data";
        fs::create_directories(data, ec);
        if (!ec || fs::is_directory(data)) {
            fs::path probe = data / ".hv_write_probe";
            bool wrote = false;
            {
                std::ofstream f(probe, std::ios::binary | std::ios::trunc);
                wrote = static_cast<bool>(f);
                f.close();
                wrote = wrote && !f.fail();
            }
            int err = errno;
            fs::remove(probe, ec);
            if (wrote) {
                std::string path = (data / "setting.json").string();
                note_settings_file(path, "");
                return path;
            }
            why = data.string() + " cannot be written (" + std::strerror(err) + ")";
        } else {
            why = data.string() + " cannot be created (" + ec.message() + ")";
        }
    }
    if (p.app_data_dir.empty()) return std::nullopt;
    std::string path = (fs::path(p.app_data_dir) / "setting.json").string();
    note_settings_file(path, why);
    return path;
}

size_t remove_stale_settings_temp_files(const SettingsPaths& p) {
    auto path = settings_file_path(p);
    if (!path) return 0;
    const fs::path target = *path;
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code ec;
    size_t removed = 0;
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string pid_text = name.substr(prefix.size());
        if (pid_text.empty() || pid_text.find_first_not_of("0123456789") != std::string::npos) continue;
        // A writer that still runs is between its write and its rename.
        const long pid = std::strtol(pid_text.c_str(), nullptr, 10);
        if (pid > 0 && pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
        std::error_code rm;
        if (fs::remove(it->path(), rm)) ++removed;
    }
    if (removed) spdlog::info("[settings] removed {} temporary file(s) left by an interrupted write", removed);
    return removed;
}

namespace {

// The last state read or written, with the identity of the file it came from.
// Every load still looks at the file (one stat): a file replaced or edited since
// (another inode, size or modification time) is read again, so the pages see what
// is on disk, while the usual case skips reading and parsing the whole file.
struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    int64_t mtime_ns = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stamp_of(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size,
                     static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

class StateCache {
public:
    std::optional<AppState> get(const std::string& p, const std::optional<FileStamp>& s) {
        std::lock_guard l(mu_);
        if (!s || !state_ || p != path_ || !(*s == stamp_)) return std::nullopt;
        return state_;
    }
    void put(const std::string& p, const std::optional<FileStamp>& s, const AppState& st) {
        std::lock_guard l(mu_);
        if (!s) {
            state_.reset();
            return;
        }
        path_ = p;
        stamp_ = *s;
        state_ = st;
    }

private:
    std::mutex mu_;
    std::string path_;
    FileStamp stamp_;
    std::optional<AppState> state_;
};

StateCache& state_cache() {
    static StateCache c;
    return c;
}

}  // namespace

AppState load_app_state(const SettingsPaths& p) {
    auto path = settings_file_path(p);
    if (!path) return AppState{};
    // Taken before the read: a write that lands between the two only makes the
    // next load read the file again.
    const std::optional<FileStamp> before = stamp_of(*path);
    if (auto cached = state_cache().get(*path, before)) return *cached;
    FileRead found = read_file(*path);
    if (found.kind == FileRead::Kind::Text) {
        if (auto s = parse_app_state(found.text)) {
            state_cache().put(*path, before, *s);
            return *s;
        }
    }
    if (p.app_data_dir.empty()) return AppState{};

    // Keep what the pages stored in an invalid file before it is replaced; what is
    // no state file at all is moved aside as it is (a link stays a link).
    if (found.kind != FileRead::Kind::Missing) {
        std::error_code ec;
        // Never over an earlier kept copy: two bad files in one second both stay.
        const std::string base = *path + ".invalid-" + timestamp_now();
        std::string kept = base;
        for (int n = 2; fs::exists(fs::symlink_status(kept, ec)) && n < 1000; ++n) kept = base + "-" + std::to_string(n);
        if (found.kind == FileRead::Kind::Text) {
            if (fs::copy_file(*path, kept, fs::copy_options::none, ec))
                spdlog::warn("[settings] {} was not valid; kept as {} and rebuilt", *path, kept);
        } else {
            fs::rename(*path, kept, ec);
            if (!ec) spdlog::warn("[settings] {} is {}; moved to {} and rebuilt", *path, found.why, kept);
            else spdlog::warn("[settings] {} is {} and could not be moved aside: {}", *path, found.why, ec.message());
        }
    }

    AppState s;
    fs::path old = p.app_data_dir;
    if (auto t = read_text(old / "halvoran_work_state.json")) {
        if (auto m = parse_app_state(*t)) s = *m;
    }
    if (s.main_window.width == 0 && s.main_window.height == 0 && fs::path(*path) != old / "setting.json") {
        if (auto t = read_text(old / "setting.json")) {
            if (auto m = parse_app_state(*t)) s = *m;
        }
    }
    if (s.main_window.width == 0 && s.main_window.height == 0) {
        if (auto t = read_text(old / "window_state.json")) {
            if (auto w = parse_win_state(*t)) s.main_window = *w;
        }
    }
    if (!s.capshoot) {
        if (auto t = read_text(old / "capshoot_state.json")) {
            if (auto c = parse_side_pos(*t)) s.capshoot = *c;
        }
    }
    (void)save_app_state(p, s);
    return s;
}

Status save_app_state(const SettingsPaths& p, const AppState& s) {
    auto path = settings_file_path(p);
    if (!path) return Error{"no settings folder"};
    fs::path target = *path;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    Status st = write_file_atomic(target, serialize_app_state(s));
    if (st) state_cache().put(*path, stamp_of(*path), s);
    return st;
}

}  // namespace hv
