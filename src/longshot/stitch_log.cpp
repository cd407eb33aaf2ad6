/*
 * Writes diagnostic text by opening, writing and closing the file in each call, so a StitchLog
 * holds just a path and its methods can be const.
 */
#include "longshot/stitch_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <system_error>

namespace hv::longshot {
namespace {

void append_file(const std::filesystem::path& p, std::string_view bytes) {
    // O_APPEND makes the kernel position each write at the current end, and O_CLOEXEC keeps the
    // descriptor out of programs started meanwhile.
    int fd = ::open(p.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    // One write per call, so concurrent lines land whole at the end of the file.
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    (void)n;
    ::close(fd);
}

}  // namespace

StitchLog::StitchLog(std::filesystem::path folder) : m_file(std::move(folder) / kStitchLogName) {}

void StitchLog::line(std::string_view text) const {
    // The line feed is joined on first so that text and ending go out in a single write.
    std::string l(text);
    l += '\n';
    append_file(m_file, l);
    std::fprintf(stderr, "[hv-stitch] %s", l.c_str());
}

void StitchLog::append_raw(std::string_view text) const { append_file(m_file, text); }

void StitchLog::truncate() const {
    int fd = ::open(m_file.c_str(), O_WRONLY | O_TRUNC | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
}

const StitchLog& system_stitch_log() {
    // Initialised once, on first use, even when threads race; a failed folder lookup falls back to
    // /tmp instead of throwing.
    static const StitchLog log([] {
        std::error_code ec;
        auto p = std::filesystem::temp_directory_path(ec);
        return ec ? std::filesystem::path("/tmp") : p;
    }());
    return log;
}

void stitch_log(std::string_view text) { system_stitch_log().line(text); }

}  // namespace hv::longshot
