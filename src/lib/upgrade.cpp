/*
 * Decides whether an installer URL is acceptable, downloads the file into a private folder, and
 * starts it only if its path has a record in m_completed. start_download checks the URL and runs
 * download on a detached thread, which drops any old record for the target, transfers and hashes
 * the file, stores its size and digest, and then sends the closing events. run looks the record
 * up, hands it to start_installer and schedules the exit on the main thread. m_dir and m_completed
 * are shared between these threads under m_mu. The download thread uses this and app by reference,
 * so both must outlive it.
 */
#include "lib/upgrade.h"

#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>

#include "core/sha256.h"

namespace hv {
namespace {

constexpr const char* kProgress = "upgrade://progress";
constexpr const char* kDone = "upgrade://done";
constexpr const char* kError = "upgrade://error";
constexpr const char* kFallbackName = "hv_work_setup.exe";
constexpr const char* kRunPrefix = "启动安装程序失败: ";

// Request and Cancelled leave the switch and share the general download text, which also covers a
// value outside the enum.
const char* prefix_of(platform::DownloadStage s) {
    switch (s) {
    case platform::DownloadStage::Read: return "读取失败: ";
    case platform::DownloadStage::CreateDir: return "创建文件失败: ";
    case platform::DownloadStage::Write: return "写入失败: ";
    case platform::DownloadStage::Request:
    case platform::DownloadStage::Cancelled: break;
    }
    return "下载失败: ";
}

}  // namespace

nlohmann::json to_json(const UpgradeProgress& p) {
    return {{"downloaded", p.downloaded}, {"total", p.total}, {"percent", p.percent}};
}

// 50 of 200 bytes gives 25, and 300 of 200 gives 150. A total of 0 skips the division and leaves
// percent at 0.
UpgradeProgress progress_of(uint64_t downloaded, uint64_t total) {
    UpgradeProgress p{downloaded, total, 0};
    if (total > 0) {
        // Exact while downloaded × 100 fits in 64 bits (any real file); beyond that
        // an approximation that cannot overflow. A longer body than announced gives
        // more than 100 %, kept within 32 bits.
        constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
        double approx = static_cast<double>(downloaded) / static_cast<double>(total) * 100.0;
        // Casting a double too large for uint64_t is undefined behaviour. 1e19 lies below the
        // limit of about 1.84e19, so anything smaller casts correctly and the rest becomes kMax.
        uint64_t pct = downloaded <= kMax / 100 ? downloaded * 100 / total
                       : approx >= 1e19                ? kMax
                                                       : static_cast<uint64_t>(approx);
        p.percent = pct > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                               : static_cast<uint32_t>(pct);
    }
    return p;
}

std::string upgrade_file_name(std::string_view filename) {
    // Both separators count on every platform: "a/b\c.exe" gives "c.exe", while "dir/" leaves
    // nothing and takes the fallback name.
    size_t cut = filename.find_last_of("/\\");
    std::string_view last = cut == std::string_view::npos ? filename : filename.substr(cut + 1);
    if (last.empty() || last == "." || last == ".." || last.find('\0') != std::string_view::npos) return kFallbackName;
    return std::string(last);
}

Upgrader::Upgrader(UpgradeDeps deps) : m_deps(std::move(deps)) {}

// Takes m_mu itself, so the caller must not hold it. The lock stays held while the folder is made,
// so two downloads starting together get the same one. A folder that has since disappeared is
// replaced, and a failure is not remembered, so the next call tries again.
Result<std::string> Upgrader::target_dir(AppHost& app) {
    std::lock_guard l(m_mu);
    std::error_code ec;
    if (m_dir && std::filesystem::is_directory(*m_dir, ec)) return *m_dir;
    std::string parent = app.paths().temp_dir;
    if (parent.empty()) {
        std::filesystem::path t = std::filesystem::temp_directory_path(ec);
        parent = ec ? std::string("/tmp") : t.string();
    }
    Result<std::string> made = m_deps.make_private_dir(parent);
    if (made.ok()) m_dir = made.value();
    return made;
}

namespace {

// Changes only A to Z, whatever the locale; other bytes pass through.
std::string lower_ascii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool is_loopback_host(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.a.b.c, four decimal parts exactly.
    int parts = 0;
    size_t start = 0;
    // The <= lets a trailing dot yield one more, empty part, which is refused: "127.0.0.1." fails,
    // and "127.1" fails at the end with only two parts.
    while (start <= host.size()) {
        size_t dot = host.find('.', start);
        std::string_view part = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // One to three digits are guaranteed from here on, so std::stoi below cannot throw.
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string_view::npos) return false;
        if (parts == 0 && part != "127") return false;
        if (std::stoi(std::string(part)) > 255) return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts == 4;
}

}  // namespace

bool upgrade_url_allowed(std::string_view url, std::string_view server_host) {
    // The views below point into this lowered copy, so it must live until the function returns.
    const std::string u = lower_ascii(url);
    const bool https = u.rfind("https://", 0) == 0;
    if (!https && u.rfind("http://", 0) != 0) return false;
    // Some URL parsers treat a backslash as a slash and would end the host at a different place
    // than the split below.
    if (u.find('\\') != std::string::npos) return false;
    std::string_view rest = std::string_view(u).substr(https ? 8 : 7);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find_first_of("@%") != std::string_view::npos) return false;
    std::string_view host = authority;
    // An IPv6 host contains colons itself, so the bracket marks its end. The brackets stay in host
    // because is_loopback_host compares with "[::1]".
    if (!host.empty() && host.front() == '[') {
        size_t close = host.find(']');
        if (close == std::string_view::npos) return false;
        std::string_view after = host.substr(close + 1);
        if (!after.empty() && after.front() != ':') return false;
        host = host.substr(0, close + 1);
    } else {
        size_t colon = host.find(':');
        if (colon != std::string_view::npos) {
            std::string_view port = host.substr(colon + 1);
            if (port.find_first_not_of("0123456789") != std::string_view::npos) return false;
            host = host.substr(0, colon);
        }
    }
    if (host.empty()) return false;
    if (server_host.empty()) return is_loopback_host(host);
    // The whole host must match, so a subdomain of server_host is refused.
    return https && host == lower_ascii(server_host);
}

std::string upgrade_url_refusal(std::string_view url, std::string_view server_host) {
    std::string where = server_host.empty() ? std::string("本机测试服务器") : "https://" + std::string(server_host);
    return Error::with("下载失败: ", "安装包只能从 " + where + " 下载: " + std::string(url)).text;
}

// The URL is checked here and not in download, so a direct caller of download has to check it
// first.
Status Upgrader::start_download(AppHost& app, std::string url, std::string filename) {
    if (!upgrade_url_allowed(url, m_deps.server_host)) return Error{upgrade_url_refusal(url, m_deps.server_host)};
    try {
        std::thread([this, &app, url = std::move(url), filename = std::move(filename)] {
            download(app, url, filename);
        }).detach();
    } catch (const std::system_error& e) {
        return Error{e.code().message()};
    }
    return ok_status();
}

// Each return path sends one closing event, either kError or kDone.
void Upgrader::download(AppHost& app, const std::string& url, const std::string& filename) {
    Result<std::string> dir = target_dir(app);
    if (!dir.ok()) {
        app.emit(kError, Error::with("创建文件失败: ", dir.error_text()).text);
        return;
    }
    std::string target = (std::filesystem::path(dir.value()) / upgrade_file_name(filename)).string();
    {
        // The file at this path is about to be replaced: it may no longer be started.
        std::lock_guard l(m_mu);
        m_completed.erase(target);
    }

    uint64_t last_reported = 0, total = 0;
    // Lets the first report through even at 0 bytes, which would otherwise equal the initial
    // last_reported.
    bool reported = false;
    platform::DownloadOptions opts;
    opts.create_parent_dirs = false;
    opts.file_mode = 0700;  // the installer is run as a program
    opts.follow_redirects = false;  // the checked address is the one fetched
    opts.on_progress = [&](uint64_t downloaded, uint64_t announced) {
        total = announced;
        if (reported && downloaded == last_reported) return;
        reported = true;
        last_reported = downloaded;
        app.emit(kProgress, to_json(progress_of(downloaded, announced)));
    };
    platform::DownloadReport rep = m_deps.download(url, target, opts);
    if (!rep.ok()) {
        app.emit(kError, Error::with(prefix_of(rep.failure->stage), rep.failure->cause).text);
        return;
    }

    // Recorded before "done" goes out, so the page's immediate run finds it.
    Result<Sha256Digest> digest = sha256_file(target);
    // Without a digest nothing is recorded, so run refuses this file.
    if (!digest.ok()) {
        app.emit(kError, Error::with("读取失败: ", digest.error_text()).text);
        return;
    }
    {
        std::lock_guard l(m_mu);
        m_completed[target] = platform::InstallerFacts{rep.bytes, digest.value()};
    }
    // The last progress event reports what really arrived, as complete.
    app.emit(kProgress, to_json(UpgradeProgress{rep.bytes, total, 100}));
    // The path sent is the exact map key; run finds the record only if it gets the same string
    // back.
    app.emit(kDone, nlohmann::json{{"path", target}});
}

Status Upgrader::run(AppHost& app, const std::string& path) {
    // A copy taken under the lock, so start_installer runs without holding m_mu.
    std::optional<platform::InstallerFacts> facts = completed(path);
    if (!facts) return Error::with(kRunPrefix, "不是本程序下载完成的安装包");
    if (Status st = m_deps.start_installer(path, *facts); !st.ok()) return Error::with(kRunPrefix, st.error_text());

    // The installer runs: leave after a short pause, without answering the page.
    auto delay = m_deps.exit_delay;
    auto leave = [&app] { app.run_on_main([&app] { app.exit(0); }); };
    try {
        std::thread([delay, leave] {
            std::this_thread::sleep_for(delay);
            leave();
        }).detach();
    } catch (const std::system_error&) {
        // With no thread for the pause, the exit is requested at once, since the installer is
        // already running.
        leave();
    }
    return ok_status();
}

std::optional<platform::InstallerFacts> Upgrader::completed(const std::string& path) const {
    std::lock_guard l(m_mu);
    auto it = m_completed.find(path);
    if (it == m_completed.end()) return std::nullopt;
    return it->second;
}

}  // namespace hv
