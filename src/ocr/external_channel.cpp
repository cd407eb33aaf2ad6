/*
 * Recognises the text in a frame by running tesseract as a child process. The frame is written as
 * a PNG into a private folder, the program gets that path and prints to standard output, and the
 * output is cleaned and split into lines. Calls run one at a time, because they share one picture
 * file.
 */
#include "ocr/external_channel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "ocr/png_rgb.h"
#include "ocr/text_util.h"
#include "platform/child_process.h"

namespace hv {
namespace {

std::string errno_text(int e) { return std::strerror(e) + std::string(" (errno ") + std::to_string(e) + ")"; }

// Owns one descriptor, with -1 for none, so the early error returns in write_file close it.
struct Fd {
    int fd = -1;
    ~Fd() { reset(); }
    void reset(int v = -1) {
        if (fd >= 0) ::close(fd);
        fd = v;
    }
};

// The folder must be ours: "hv-wx-ocr" sits in a shared temporary folder, where
// another user could have made it (or a link of that name) to have us write
// through it.
Status make_private_dir(const std::string& dir) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return Error{errno_text(errno)};
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0) return Error{errno_text(errno)};
    if (!S_ISDIR(st.st_mode)) return Error{dir + " 不是目录"};
    if (st.st_uid != ::geteuid()) return Error{dir + " 属于其他用户"};
    // Only write access for others triggers the change: 0775 becomes 0700, while 0755 stays.
    if (st.st_mode & 0022) ::chmod(dir.c_str(), 0700);
    return ok_status();
}

Status write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    Fd f;
    // The same name is reused for each picture, so O_TRUNC is needed to keep a shorter PNG from
    // ending in the old one's tail.
    f.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (f.fd < 0) return Error{errno_text(errno)};
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(f.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Error{errno_text(errno)};
        }
        done += size_t(n);
    }
    // Taken out of f before closing, so the destructor doesn't close it again and an error from
    // close can be reported.
    int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0) return Error{errno_text(errno)};
    return ok_status();
}

}  // namespace

// A nonzero exit still counts as a result, with its code in exit_status; -1 there means the child
// did not exit normally.
Result<ProgramRun> run_program(const std::vector<std::string>& args, std::chrono::milliseconds time_limit) {
    if (args.empty()) return Error{"没有要运行的程序"};
    auto run = platform::run_child(args, time_limit, errno_text);
    if (!run) return run.error();
    if (run->timed_out) {
        auto secs = std::chrono::duration_cast<std::chrono::seconds>(time_limit).count();
        return Error{"运行超时（" + std::to_string(secs) + "s）"};
    }
    ProgramRun out;
    out.out = std::move(run->out);
    out.err = std::move(run->err);
    out.exit_status = run->exited ? run->status : -1;
    return out;
}

Result<OcrOutcome> external_ocr(const Frame& frame, const ExternalOcrOptions& o) {
    static std::mutex file_mu;  // one "shot.png" for every caller
    // Held until return, so no other call replaces the picture while the child reads it.
    std::lock_guard lock(file_mu);

    std::error_code ec;
    std::filesystem::path tmp = o.temp_dir.empty() ? std::filesystem::temp_directory_path(ec) : std::filesystem::path(o.temp_dir);
    if (ec) return Error{"建临时目录失败：" + ec.message()};
    std::filesystem::create_directories(tmp, ec);
    if (ec) return Error{"建临时目录失败：" + ec.message()};
    const std::string dir = (tmp / "hv-wx-ocr").string();
    if (auto s = make_private_dir(dir); !s) return Error{"建临时目录失败：" + s.error_text()};

    auto png = encode_png_rgb(frame);
    if (!png) return png.error();
    const std::string file = dir + "/shot.png";
    if (auto s = write_file(file, *png); !s) return Error{"写截图失败：" + s.error_text()};

    auto run = run_program({o.program, file, "stdout", "-l", "chi_sim+eng"}, o.time_limit);
    if (!run) {
        // A timeout is recognised by the opening words of run_program's message, so the two texts
        // must change together.
        if (run.error_text().rfind("运行超时", 0) == 0) return Error{"tesseract " + run.error_text()};
        return Error{"未安装 tesseract：" + run.error_text()};
    }
    OcrOutcome out;
    // Cleaned before splitting, so text and lines come from the same string.
    out.text = utf8_sanitize(run->out);
    out.lines = ocr_text_lines(out.text);
    out.via = "external";
    return out;
}

}  // namespace hv
