// One HTTP(S) GET streamed into a file.
//
// The body goes to a fresh temporary file in the target's folder, which is renamed
// over the target only when the whole body has arrived and been written. A failed,
// truncated or cancelled download therefore leaves the target as it was (absent,
// or with its old content) and no temporary file behind. The rename replaces a
// symbolic link at the target rather than writing through it.
//
// Only http and https are fetched, redirects included (at most 10 are followed).
// The call blocks the calling thread until the transfer ends; callbacks run on it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace hv::platform {

// Which step failed, so callers can word the failure in their own terms.
enum class DownloadStage {
    Request,    // no connection, TLS failure, an HTTP status of 400 or above, a refused URL
    Read,       // the response started but its body broke off or came short
    CreateDir,  // the target's folder could not be created
    Write,      // the temporary file could not be created, written or renamed
    Cancelled,  // the cancellation flag was raised
};

struct DownloadFailure {
    DownloadStage stage = DownloadStage::Request;
    std::string cause;  // libcurl's or the operating system's text
};

struct DownloadOptions {
    // Bytes received so far and the announced total (0 when the server gave none);
    // called on the downloading thread whenever more of the body has arrived.
    std::function<void(uint64_t downloaded, uint64_t total)> on_progress;
    // Checked while the transfer runs; true stops it (owned by the caller, must
    // outlive the call).
    const std::atomic<bool>* cancel = nullptr;
    // Create the target's missing parent folders (only once the response is known
    // to succeed, so a refused request creates nothing).
    bool create_parent_dirs = true;
    // Follow redirects (to http or https only). Off: a 3xx answer is a failed
    // request, so a checked address cannot hand the transfer to another host.
    bool follow_redirects = true;
    // Permission bits of the new file, before the process's umask.
    unsigned file_mode = 0666;
    // Seconds allowed for connecting, and for the body to stall (no byte at all).
    long connect_timeout_s = 30;
    long stall_timeout_s = 60;
};

struct DownloadReport {
    std::optional<DownloadFailure> failure;  // nullopt: the target holds the whole body
    uint64_t bytes = 0;                      // bytes written to the target
    bool ok() const { return !failure.has_value(); }
};

DownloadReport download_to_file(const std::string& url, const std::string& target, const DownloadOptions& opts = {});

}  // namespace hv::platform
