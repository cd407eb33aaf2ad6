// The upgrade: download the new installer on a thread of its own, reporting to every
// window with "upgrade://progress", "upgrade://done" and "upgrade://error", and
// start the installer, which ends the program.
//
// The file goes into a private folder of this user (made once per process), under
// the last component of the page's file name; the download writes a temporary file
// and renames it when complete, and fetches http(s) only. On completion its size and
// SHA-256 are recorded; only a file recorded so, and unchanged since, is started.
//
// The platform parts (transfer, folder, verification and start) come in through
// UpgradeDeps, so this logic runs against fakes in tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lib/app_host.h"
#include "core/result.h"
#include "platform/http_download.h"
#include "platform/installer.h"

namespace hv {

// Payload of "upgrade://progress". `total` is the announced size (0: none);
// `percent` is downloaded × 100 ÷ total, rounded down (0 without a total).
struct UpgradeProgress {
    uint64_t downloaded = 0, total = 0;
    uint32_t percent = 0;
    bool operator==(const UpgradeProgress&) const = default;
};
nlohmann::json to_json(const UpgradeProgress& p);
UpgradeProgress progress_of(uint64_t downloaded, uint64_t total);

// The last component of `filename` (after the last "/" or "\"); "hv_work_setup.exe"
// when that is empty, "." or "..", or holds a NUL byte.
std::string upgrade_file_name(std::string_view filename);

// Whether an installer may be fetched from `url`. What arrives is run as a
// program, so only from the servers this build talks to: with `server_host` set
// (the production profile), https from exactly that host (any port); with it
// empty (the local profile), http or https from this machine (127.0.0.0/8,
// [::1], "localhost"), where the stand-in runs. Never with a user part, a
// backslash or an escaped host.
bool upgrade_url_allowed(std::string_view url, std::string_view server_host);

// The refusal of a URL that upgrade_url_allowed refuses.
std::string upgrade_url_refusal(std::string_view url, std::string_view server_host);

struct UpgradeDeps {
    using Download = std::function<platform::DownloadReport(const std::string& url, const std::string& target,
                                                            const platform::DownloadOptions& opts)>;
    Download download;
    // A new folder only this user can enter, under the given parent.
    std::function<Result<std::string>(const std::string& parent)> make_private_dir;
    // Verifies the file against the facts and starts it detached; success only when
    // it really started.
    std::function<Status(const std::string& path, const platform::InstallerFacts& facts)> start_installer;
    std::chrono::milliseconds exit_delay{500};
    // The production profile's server host; "" for the local profile.
    std::string server_host;
};

class Upgrader {
public:
    explicit Upgrader(UpgradeDeps deps);

    // Starts the download thread and returns; the error is "下载失败: " + why for a
    // URL that upgrade_url_allowed refuses, or the system's text when the thread
    // cannot be started. Outcomes arrive as events.
    Status start_download(AppHost& app, std::string url, std::string filename);

    // The download itself, on the calling thread (the thread body).
    void download(AppHost& app, const std::string& url, const std::string& filename);

    // Starts the installer at `path` if this process downloaded and completed it and
    // it is unchanged since; then, after the exit delay, asks the application to exit
    // with code 0 (from a helper thread, so the event loop keeps running meanwhile).
    // Otherwise an error and the program keeps running.
    Status run(AppHost& app, const std::string& path);

    // The recorded facts of a completed download (tests).
    std::optional<platform::InstallerFacts> completed(const std::string& path) const;

private:
    Result<std::string> target_dir(AppHost& app);

    UpgradeDeps m_deps;
    mutable std::mutex m_mu;  // guards the two members below
    std::optional<std::string> m_dir;
    std::map<std::string, platform::InstallerFacts> m_completed;
};

}  // namespace hv
