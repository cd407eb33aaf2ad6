/*
 * Two entry points, one for captured frames and one for base64 texts, each take a fresh Workspace,
 * write one numbered image file per frame and hand the folder to run_python_stitcher. That picks
 * the script and the interpreter, runs them, and joins the last JSON line with the output file
 * into a StitchResult. The Workspace must outlive the run, since the output is read back from it.
 * A process-wide registry under one mutex tracks the folders in use and the last one finished, so
 * removing an old folder cannot hit a live one.
 */
#include "longshot/external_stitcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>

#include "platform/child_process.h"
#include "longshot/frame_decode.h"
#include "win_cap/base64.h"
#include "win_cap/png_encode.h"

namespace hv::longshot {
namespace fs = std::filesystem;
namespace {

// Where the script lies in the source tree of the machine that built the program.
fs::path build_time_script() { return fs::path(__FILE__).parent_path() / kScriptName; }

std::string program_dir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

bool entry_exists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

std::string os_error(int e) { return std::strerror(e); }

std::string trim(std::string_view s) { return std::string(trim_unicode_space(s)); }

// The private folders of runs: the ones in use, and the last one finished (kept for
// a look until the next run starts).
struct Workspaces {
    std::mutex mu;
    std::set<fs::path> active;
    std::optional<fs::path> last_finished;
};
Workspaces& workspaces() {
    static Workspaces w;
    return w;
}

// A run's private folder; released (kept on disk as the last finished) on scope end.
class Workspace {
public:
    static Result<Workspace> create(const fs::path& root_in) {
        std::error_code ec;
        fs::path root = root_in.empty() ? fs::temp_directory_path(ec) : root_in;
        if (ec) root = "/tmp";
        Workspaces& all = workspaces();
        {
            // This lock must end with its block: the Workspace constructor below takes the same
            // mutex, which is not recursive, so holding it until then would deadlock.
            std::lock_guard lock(all.mu);
            if (all.last_finished && !all.active.count(*all.last_finished)) fs::remove_all(*all.last_finished, ec);
            all.last_finished.reset();
        }
        fs::create_directories(root, ec);
        std::string tmpl = (root / "hv_longshot_XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) return Error::with("建帧目录失败: ", os_error(errno));
        Workspace w(tmpl);
        if (::mkdir(w.frames().c_str(), 0700) != 0) return Error::with("建帧目录失败: ", os_error(errno));
        return w;
    }
    // The source's path is emptied so that its destructor does nothing; otherwise the moved-from
    // object could release the folder while the run still uses it.
    Workspace(Workspace&& o) noexcept : m_dir(std::move(o.m_dir)) { o.m_dir.clear(); }
    ~Workspace() {
        if (m_dir.empty()) return;
        Workspaces& all = workspaces();
        std::lock_guard lock(all.mu);
        all.active.erase(m_dir);
        std::error_code ec;
        // Only one finished folder is kept. If runs A and B overlap and A ends first, A is
        // recorded as the last finished; when B ends, A is deleted and B takes its place.
        if (all.last_finished && !all.active.count(*all.last_finished)) fs::remove_all(*all.last_finished, ec);
        all.last_finished = m_dir;
    }
    fs::path frames() const { return m_dir / kFramesFolderName; }
    fs::path output() const { return m_dir / kOutputFileName; }

private:
    explicit Workspace(fs::path d) : m_dir(std::move(d)) {
        std::lock_guard lock(workspaces().mu);
        workspaces().active.insert(m_dir);
    }
    fs::path m_dir;
};

// Writes all of `bytes` to a new file (0600); the errno of the first failure.
int write_file(const fs::path& p, const uint8_t* bytes, size_t n, bool* created) {
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (created) *created = fd >= 0;
    if (fd < 0) return errno;
    // write may take fewer bytes than asked, so the loop moves on by what was taken; a call
    // interrupted by a signal is repeated.
    while (n > 0) {
        ssize_t w = ::write(fd, bytes, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            // errno is saved first because close may change it.
            int e = errno;
            ::close(fd);
            return e;
        }
        bytes += w, n -= size_t(w);
    }
    ::close(fd);
    return 0;
}

// nlohmann keeps a parsed non-negative integer as unsigned, so 1200 is taken, while a missing key,
// -1, 12.0 or "12" gives 0 and no exception.
uint64_t count(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_number_unsigned() ? it->get<uint64_t>() : 0;
}

}  // namespace

std::vector<std::string> default_script_candidates(const std::string& exe_dir) {
    const std::string d = exe_dir + "/";
    return {d + kScriptName, d + "../" + kScriptName, d + "../../src/longshot/" + kScriptName,
            d + "../../../src/longshot/" + kScriptName};
}

std::string frame_file_name(size_t index) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "frame_%04zu.png", index);
    return buf;
}

std::string utf8_lossy(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    while (i < s.size()) {
        unsigned char c = b[i];
        // The lead byte sets the length: 110xxxxx gives 2, 1110xxxx 3, 11110xxx 4; a stray
        // continuation byte or another value gives 0 and counts as invalid.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) ok = (b[i + k] & 0xC0) == 0x80;
        if (ok && len > 1) {
            // The mask keeps the payload bits of the lead byte: for E2 82 AC, len is 3 and the
            // mask 0x0F, giving 2, and two steps of six bits make 0x20AC.
            uint32_t cp = c & (0x7F >> len);
            for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (b[i + k] & 0x3F);
            // Overlong forms, surrogates and values beyond U+10FFFF are invalid too.
            static const uint32_t min_cp[5] = {0, 0, 0x80, 0x800, 0x10000};
            ok = cp >= min_cp[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        }
        if (!ok) {
            // One replacement for the bad lead byte and the continuation bytes it took.
            out += "\xEF\xBF\xBD";
            // For E4 BD 41 the lead byte wants two more, but 41 is no continuation byte: skip
            // becomes 2, one U+FFFD stands for both bytes, and 41 is read next as a plain "A".
            size_t skip = 1;
            while (len > 1 && skip < len && i + skip < s.size() && (b[i + skip] & 0xC0) == 0x80) ++skip;
            i += skip;
            continue;
        }
        out.append(s.substr(i, len));
        i += len;
    }
    return out;
}

std::optional<nlohmann::json> summary_line(std::string_view out) {
    std::optional<nlohmann::json> kept;
    for (std::string_view line : split_lines(out)) {
        nlohmann::json v = nlohmann::json::parse(line, nullptr, false);
        // A later value replaces an earlier one, so ordinary text before or after the summary does
        // no harm; a bare number or null on its own line also counts as a value.
        if (!v.is_discarded()) kept = std::move(v);
    }
    return kept;
}

StitchResult result_from_summary(const nlohmann::json& summary, const std::vector<uint8_t>& file) {
    StitchResult r;
    r.png = base64_encode(file);
    // The type is read from the first bytes, since the output name ends in .png whatever the
    // script wrote: FF D8 FF opens a JPEG, and anything else is labelled PNG.
    r.mime = file.size() >= 3 && file[0] == 0xFF && file[1] == 0xD8 && file[2] == 0xFF ? "image/jpeg" : "image/png";
    if (summary.is_object()) {
        r.frames = count(summary, "frames");
        r.width = count(summary, "width");
        r.height = count(summary, "height");
        r.raw_height = count(summary, "raw_height");
        r.slices = count(summary, "slices");
        r.approx = count(summary, "approx");
        r.skipped = count(summary, "skipped");
        auto it = summary.find("debug");
        if (it != summary.end() && it->is_string()) r.debug = it->get<std::string>();
    }
    return r;
}

Result<StitchResult> run_python_stitcher(const fs::path& frames_dir, const fs::path& out_file, uint64_t max_height,
                                         const ExternalStitcherConfig& cfg) {
    // 1. The script.
    std::optional<std::string> script;
    std::vector<std::string> candidates;
    // A given list replaces the defaults as a whole, so an empty one ends in the not-found error.
    if (cfg.scripts) {
        candidates = *cfg.scripts;
    } else {
        const std::string dir = program_dir();
        if (!dir.empty()) candidates = default_script_candidates(dir);
        candidates.push_back(build_time_script().string());
    }
    for (const auto& c : candidates)
        if (entry_exists(c)) {
            script = c;
            break;
        }
    if (!script) return Error{"找不到 longshot_stitch.py（请确认脚本随源码一同存在）"};

    // 2. The interpreter: the first that starts and ends (within the probe limit).
    std::optional<std::string> python;
    for (const auto& name : cfg.interpreters) {
        auto probe = platform::run_child({name, "--version"}, cfg.probe_limit);
        if (probe && !probe->timed_out) {
            python = name;
            break;
        }
    }
    if (!python) return Error{"未找到 python 解释器（python/python3）"};

    // 3–7. The run and its summary.
    auto run = platform::run_child({*python, *script, frames_dir.string(), out_file.string(), std::to_string(max_height)}, cfg.run_limit);
    if (!run) return Error::with("调用 python 拼接失败: ", run.error_text());
    // Tested before the exit state, because a killed program would otherwise be reported as a
    // non-zero exit.
    if (run->timed_out) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "python 拼接超时（%.1f 秒未结束），已终止", double(cfg.run_limit.count()) / 1000.0);
        return Error{buf};
    }
    if (!run->exited || run->status != 0) return Error::with("python 拼接非零退出: ", trim(utf8_lossy(run->err)));
    // Invalid bytes are replaced first, because the JSON parser refuses a string with broken UTF-8
    // and the whole summary line would be lost.
    auto summary = summary_line(utf8_lossy(run->out));
    if (!summary) return Error{"python 未输出 JSON 摘要"};

    // 8–10. The image.
    std::ifstream in(out_file, std::ios::binary);
    if (!in) return Error::with("读拼接结果文件失败: ", os_error(errno ? errno : ENOENT));
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Error::with("读拼接结果文件失败: ", os_error(EIO));
    return result_from_summary(*summary, bytes);
}

Result<StitchResult> python_stitch_captured(const std::vector<Frame>& frames, uint64_t max_height,
                                            const ExternalStitcherConfig& cfg) {
    auto ws = Workspace::create(cfg.temp_root);
    if (!ws) return ws.error();
    for (size_t i = 0; i < frames.size(); ++i) {
        const fs::path p = ws->frames() / frame_file_name(i);
        // The empty file is created before encoding, so a path that cannot be opened is reported
        // by name before any PNG work is done; write_file then opens it again.
        int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return Error{"PNG 文件创建失败 " + p.string() + ": " + os_error(errno)};
        ::close(fd);
        auto png = encode_png(frames[i]);
        if (!png) return png.error();
        if (int e = write_file(p, png->data(), png->size(), nullptr)) return Error::with("PNG 写数据失败: ", os_error(e));
    }
    return run_python_stitcher(ws->frames(), ws->output(), max_height, cfg);
}

Result<StitchResult> python_stitch_b64(const std::vector<std::string>& texts, uint64_t max_height,
                                       const ExternalStitcherConfig& cfg) {
    if (texts.empty()) return Error{"没有可拼接的帧"};
    auto ws = Workspace::create(cfg.temp_root);
    if (!ws) return ws.error();
    for (size_t i = 0; i < texts.size(); ++i) {
        std::string_view t = trim_unicode_space(texts[i]);
        std::string fault = base64_fault(t);
        std::optional<std::vector<uint8_t>> bytes;
        if (fault.empty()) bytes = base64_decode(t);
        if (!bytes) {
            if (fault.empty()) fault = "invalid base64";
            // Messages count from 1, files from 0: a fault in texts[1] is reported as frame 2,
            // while its file would be frame_0001.png.
            return Error{"第 " + std::to_string(i + 1) + " 帧 base64 解码失败: " + fault};
        }
        if (int e = write_file(ws->frames() / frame_file_name(i), bytes->data(), bytes->size(), nullptr))
            return Error{"写第 " + std::to_string(i + 1) + " 帧失败: " + os_error(e)};
    }
    return run_python_stitcher(ws->frames(), ws->output(), max_height, cfg);
}

}  // namespace hv::longshot
