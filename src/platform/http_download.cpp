/*
 * Streams one URL through libcurl into a randomly named .part file and renames that over the
 * target at the end. download_to_file checks its arguments and runs the transfer; libcurl calls
 * on_header, on_body and on_progress on the same thread, so the Transfer they share needs no lock.
 * The temporary file appears with the first body bytes, or in commit() when the body was empty. A
 * failure noted in own_failure wins over libcurl's code, and every failure after the transfer
 * passes through discard().
 */
#include "platform/http_download.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>
#include <string_view>
#include <system_error>

#include <curl/curl.h>

namespace hv::platform {
namespace fs = std::filesystem;

namespace {

void global_init_once() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

std::string errno_text(int e) { return std::error_code(e, std::generic_category()).message(); }

// State of one transfer, shared with libcurl's callbacks.
struct Transfer {
    fs::path target;
    fs::path folder;
    const DownloadOptions* opts = nullptr;

    int fd = -1;
    fs::path temp;
    uint64_t written = 0;
    // No real byte count equals this start value, so the first progress report gets through even
    // at 0 bytes.
    uint64_t reported = UINT64_MAX;

    long status = 0;            // status of the last response head seen
    bool body_started = false;  // a final 2xx head arrived
    std::optional<DownloadFailure> own_failure;  // a failure of ours, not libcurl's

    // Creates the folder and the temporary file; false (with own_failure set) on error.
    bool open_temp() {
        if (fd >= 0) return true;
        std::error_code ec;
        if (opts->create_parent_dirs && !folder.empty()) {
            fs::create_directories(folder, ec);
            if (ec) {
                own_failure = DownloadFailure{DownloadStage::CreateDir, ec.message()};
                return false;
            }
        }
        std::random_device rd;
        std::mt19937_64 rng((static_cast<uint64_t>(rd()) << 32) ^ rd());
        for (int attempt = 0; attempt < 16; ++attempt) {
            char name[40];
            std::snprintf(name, sizeof name, ".hv-download-%016llx.part", static_cast<unsigned long long>(rng()));
            // Sharing the target's folder keeps the final rename inside one file system, where it
            // can replace the target in one step.
            fs::path p = folder.empty() ? fs::path(name) : folder / name;
            // O_EXCL with O_NOFOLLOW: never an existing file, never through a link.
            int f = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           static_cast<mode_t>(opts->file_mode));
            if (f >= 0) {
                fd = f;
                temp = p;
                return true;
            }
            // Only a name clash is worth another random name; a missing folder or a denied
            // permission would fail the same way again.
            if (errno != EEXIST) break;
        }
        own_failure = DownloadFailure{DownloadStage::Write, errno_text(errno)};
        return false;
    }

    bool write_all(const char* data, size_t n) {
        while (n > 0) {
            ssize_t w = ::write(fd, data, n);
            if (w < 0) {
                if (errno == EINTR) continue;
                own_failure = DownloadFailure{DownloadStage::Write, errno_text(errno)};
                return false;
            }
            data += w;
            n -= static_cast<size_t>(w);
            written += static_cast<uint64_t>(w);
        }
        return true;
    }

    void discard() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        // temp is set only once open() has created the file, so no other file is removed here. It
        // is still set when commit() fails after closing the descriptor.
        if (!temp.empty()) {
            std::error_code ec;
            fs::remove(temp, ec);
            temp.clear();
        }
    }

    // Closes the complete temporary file and renames it over the target.
    bool commit() {
        // A successful response with an empty body may never reach on_body, so the file is created
        // here and the target becomes an empty file.
        if (!open_temp()) return false;
        // The data is synced before the rename, so that a crash does not leave the target's name
        // on a half-written file. EINVAL means the file does not support syncing and is let pass.
        if (::fsync(fd) != 0 && errno != EINVAL) {
            own_failure = DownloadFailure{DownloadStage::Write, errno_text(errno)};
            return false;
        }
        int f = fd;
        // Cleared before close(), because the descriptor is gone even when close() reports an
        // error, and discard() must not close it a second time.
        fd = -1;
        if (::close(f) != 0) {
            own_failure = DownloadFailure{DownloadStage::Write, errno_text(errno)};
            return false;
        }
        std::error_code ec;
        // Only a file (or a link, whose entry is replaced, never followed) gives way:
        // never a device, a pipe or a folder.
        fs::file_status existing = fs::symlink_status(target, ec);
        if (!ec && existing.type() != fs::file_type::not_found && existing.type() != fs::file_type::regular &&
            existing.type() != fs::file_type::symlink) {
            own_failure = DownloadFailure{DownloadStage::Write, "the target is not a regular file"};
            return false;
        }
        ec.clear();
        fs::rename(temp, target, ec);
        if (ec) {
            own_failure = DownloadFailure{DownloadStage::Write, ec.message()};
            return false;
        }
        temp.clear();
        return true;
    }
};

size_t on_body(char* data, size_t size, size_t nmemb, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * nmemb;
    if (!t->open_temp() || !t->write_all(data, n)) return 0;  // 0 makes libcurl stop
    return n;
}

size_t on_header(char* data, size_t size, size_t nmemb, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * nmemb;
    std::string_view line(data, n);
    if (line.size() > 5 && line.substr(0, 5) == "HTTP/") {
        size_t sp = line.find(' ');
        // For "HTTP/1.1 200 OK" the space is at 8 and the three characters from 9 give 200; a line
        // without a space gives 0, which never counts as success.
        t->status = sp == std::string_view::npos ? 0 : std::strtol(std::string(line.substr(sp + 1, 3)).c_str(), nullptr, 10);
        t->body_started = false;
    } else if (line == "\r\n" || line == "\n") {
        // End of a head: a 2xx one is the response whose body we keep (redirect
        // and 1xx heads are followed by another).
        t->body_started = t->status >= 200 && t->status < 300;
    }
    return n;
}

int on_progress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which becomes the
    // Cancelled stage.
    if (t->opts->cancel && t->opts->cancel->load()) return 1;
    // libcurl also calls this when nothing new has arrived; the comparison drops such repeats, and
    // body_started drops the counts of redirect answers.
    if (t->opts->on_progress && t->body_started && static_cast<uint64_t>(dlnow) != t->reported) {
        t->reported = static_cast<uint64_t>(dlnow);
        t->opts->on_progress(static_cast<uint64_t>(dlnow), dltotal > 0 ? static_cast<uint64_t>(dltotal) : 0);
    }
    return 0;
}

DownloadReport failed(DownloadStage stage, std::string cause) {
    DownloadReport r;
    r.failure = DownloadFailure{stage, std::move(cause)};
    return r;
}

}  // namespace

DownloadReport download_to_file(const std::string& url, const std::string& target, const DownloadOptions& opts) {
    if (!starts_with_nocase(url, "http://") && !starts_with_nocase(url, "https://"))
        return failed(DownloadStage::Request, "only http and https URLs are fetched");
    if (url.find('\0') != std::string::npos) return failed(DownloadStage::Request, errno_text(EINVAL));
    if (target.empty() || target.find('\0') != std::string::npos) return failed(DownloadStage::Write, errno_text(EINVAL));

    global_init_once();
    CURL* curl = curl_easy_init();
    if (!curl) return failed(DownloadStage::Request, "libcurl could not start a transfer");

    Transfer t;
    t.target = fs::path(target);
    // A bare file name gives an empty folder: no folder is created and the temporary file goes to
    // the current directory.
    t.folder = t.target.parent_path();
    t.opts = &opts;

    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, opts.follow_redirects ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    // The progress callback is off by default; without this line the cancel flag would not be
    // looked at.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    if (opts.connect_timeout_s > 0) curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, opts.connect_timeout_s);
    // Less than 1 byte per second over the whole period counts as a stall, so a slow but moving
    // download may take as long as it needs.
    if (opts.stall_timeout_s > 0) {
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, opts.stall_timeout_s);
    }

    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    DownloadReport report;
    // With redirects off, libcurl ends a 3xx normally, since FAILONERROR acts only from 400 up.
    // Any body it carried is in the temporary file, which discard() removes.
    if (rc == CURLE_OK && !opts.follow_redirects && status >= 300 && status < 400) {
        t.own_failure = DownloadFailure{DownloadStage::Request, "redirect not followed (HTTP " + std::to_string(status) + ")"};
    } else if (rc == CURLE_OK) {
        if (t.commit()) {
            report.bytes = t.written;
            // The last progress call may come before the final bytes are counted, so the caller
            // gets a closing one with both numbers equal.
            if (opts.on_progress && t.reported != t.written) opts.on_progress(t.written, t.written);
            return report;
        }
    } else if (!t.own_failure) {
        std::string cause = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc));
        DownloadStage stage = DownloadStage::Request;
        // A connection lost or stalled after a 2xx head is Read; the same trouble before that
        // head, or after a redirect's, is Request.
        if (rc == CURLE_ABORTED_BY_CALLBACK)
            stage = DownloadStage::Cancelled;
        else if (rc != CURLE_HTTP_RETURNED_ERROR && t.body_started)
            stage = DownloadStage::Read;
        t.own_failure = DownloadFailure{stage, std::move(cause)};
    }
    t.discard();
    report.failure = std::move(t.own_failure);
    return report;
}

}  // namespace hv::platform
