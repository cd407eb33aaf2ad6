#include "ocr/external_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "ocr/png_rgb.h"
#include "ocr/text_util.h"

extern char** environ;

namespace hv {
namespace {

std::string errno_text(int e) { return std::strerror(e) + std::string(" (errno ") + std::to_string(e) + ")"; }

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
    if (st.st_mode & 0022) ::chmod(dir.c_str(), 0700);
    return ok_status();
}

Status write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    Fd f;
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
    int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0) return Error{errno_text(errno)};
    return ok_status();
}

}  // namespace

Result<ProgramRun> run_program(const std::vector<std::string>& args, std::chrono::milliseconds time_limit) {
    if (args.empty()) return Error{"没有要运行的程序"};
    int out_pipe[2], err_pipe[2];
    if (::pipe2(out_pipe, O_CLOEXEC) != 0) return Error{errno_text(errno)};
    Fd out_r, out_w, err_r, err_w;
    out_r.fd = out_pipe[0], out_w.fd = out_pipe[1];
    if (::pipe2(err_pipe, O_CLOEXEC) != 0) return Error{errno_text(errno)};
    err_r.fd = err_pipe[0], err_w.fd = err_pipe[1];

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&fa, out_w.fd, 1);
    posix_spawn_file_actions_adddup2(&fa, err_w.fd, 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The child starts with default signal handling and in its own process group,
    // so a kill on overrun reaches whatever it started itself.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = ::posix_spawnp(&pid, argv[0], &fa, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return Error{errno_text(rc)};
    out_w.reset();
    err_w.reset();

    ProgramRun run;
    const auto deadline = std::chrono::steady_clock::now() + time_limit;
    bool timed_out = false;
    pollfd fds[2] = {{out_r.fd, POLLIN, 0}, {err_r.fd, POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open_fds = 2;
    char buf[65536];
    while (open_fds > 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timed_out = true;
            break;
        }
        int n = ::poll(fds, 2, int(std::min<int64_t>(left.count(), 1000)));
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t got = ::read(fds[i].fd, buf, sizeof buf);
            if (got > 0) sinks[i]->append(buf, size_t(got));
            else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                fds[i].fd = -1;
                --open_fds;
            }
        }
    }
    int status = 0;
    if (!timed_out) {
        // Outputs closed: the child is exiting (or handed them on); wait within the limit.
        while (true) {
            pid_t w = ::waitpid(pid, &status, WNOHANG);
            if (w == pid) break;
            if (w < 0 && errno != EINTR) break;
            if (std::chrono::steady_clock::now() >= deadline) {
                timed_out = true;
                break;
            }
            ::poll(nullptr, 0, 5);
        }
    }
    if (timed_out) {
        ::kill(-pid, SIGKILL);
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        auto secs = std::chrono::duration_cast<std::chrono::seconds>(time_limit).count();
        return Error{"运行超时（" + std::to_string(secs) + "s）"};
    }
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

Result<OcrOutcome> external_ocr(const Frame& frame, const ExternalOcrOptions& o) {
    static std::mutex file_mu;  // one "shot.png" for every caller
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
        if (run.error_text().rfind("运行超时", 0) == 0) return Error{"tesseract " + run.error_text()};
        return Error{"未安装 tesseract：" + run.error_text()};
    }
    OcrOutcome out;
    out.text = utf8_sanitize(run->out);
    out.lines = ocr_text_lines(out.text);
    out.via = "external";
    return out;
}

}  // namespace hv
