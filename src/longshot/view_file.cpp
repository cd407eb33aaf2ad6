/*
 * Decodes base64 PNG text, encodes the frame again and stores it under a fresh name, returning the
 * path. Both picture steps come before any disk work, so unusable input creates neither folder nor
 * file. The folder is then made or checked, the file written, and old files pruned last, so a
 * failed write removes no earlier picture.
 */
#include "longshot/view_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "longshot/frame_decode.h"
#include "win_cap/png_encode.h"

namespace hv::longshot {
namespace {

namespace fs = std::filesystem;

Error write_error(const std::string& cause) { return Error::with("写入看图文件失败: ", cause); }
Error errno_error(int e) { return write_error(std::strerror(e)); }

// An existing folder is accepted, then checked with lstat, which reports a link as itself, so a
// link to a directory fails the directory test.
Status own_folder(const std::string& dir) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return errno_error(errno);
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0) return errno_error(errno);
    if (!S_ISDIR(st.st_mode)) return write_error(dir + " 不是目录");
    if (st.st_uid != ::geteuid()) return write_error(dir + " 属于其他用户");
    // Any group or other bit triggers the tightening: 0755 & 0077 is 0055, so the mode becomes
    // 0700.
    if ((st.st_mode & 0077) && ::chmod(dir.c_str(), 0700) != 0) return errno_error(errno);
    return ok_status();
}

// O_EXCL refuses a name that exists, so the unlink after a failed write removes a file this call
// created.
Status write_new(const std::string& path, const std::vector<uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno_error(errno);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first because close and unlink may overwrite errno.
            const int e = errno;
            ::close(fd);
            ::unlink(path.c_str());
            return errno_error(e);
        }
        done += size_t(n);
    }
    if (::close(fd) != 0) return errno_error(errno);
    return ok_status();
}

// Our files are "frame-<ms>-<n>.png": names that sort by age.
bool ours(const fs::path& p) {
    const std::string n = p.filename().string();
    return n.rfind("frame-", 0) == 0 && p.extension() == ".png";
}

void keep_newest(const std::string& dir) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file(ec) && !e.is_symlink(ec) && ours(e.path())) files.push_back(e.path());
    if (files.size() <= kViewFilesKept) return;
    std::sort(files.begin(), files.end());
    // Removes from the oldest end: with 10 files, i = 0 and 1 pass the test and eight remain.
    for (size_t i = 0; i + kViewFilesKept < files.size(); ++i) fs::remove(files[i], ec);
}

}  // namespace

Result<std::string> write_view_png(std::string_view png_b64, const std::string& temp_root) {
    auto frame = decode_frame_b64(png_b64);
    if (!frame) return frame.error();
    auto png = encode_png(*frame);
    if (!png) return png.error();

    std::error_code ec;
    const fs::path root = temp_root.empty() ? fs::temp_directory_path(ec) : fs::path(temp_root);
    if (root.empty()) return write_error(ec.message());
    const std::string dir = (root / kViewFolder).string();
    if (Status st = own_folder(dir); !st) return st.error();

    static std::atomic<uint64_t> serial{0};
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch()).count();
    char name[64];
    // Zero padding makes text order follow the milliseconds, which keep_newest relies on; the
    // serial separates calls within one millisecond.
    std::snprintf(name, sizeof name, "frame-%013lld-%04llu.png", static_cast<long long>(ms),
                  static_cast<unsigned long long>(serial.fetch_add(1) % 10000));
    const std::string path = (fs::path(dir) / name).string();
    if (Status st = write_new(path, *png); !st) return st.error();
    keep_newest(dir);
    return path;
}

}  // namespace hv::longshot
