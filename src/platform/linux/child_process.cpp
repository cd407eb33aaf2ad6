/*
 * Starts the program with posix_spawnp, collects its two output pipes with poll until both reach
 * end of file, and then waits for the process itself. One deadline covers the reading and the
 * waiting; passing it leads to a kill of the whole process group. The Pipe objects close whichever
 * ends are still open on every return.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace hv::platform {
namespace {

struct Pipe {
    int r = -1, w = -1;
    ~Pipe() {
        if (r >= 0) ::close(r);
        if (w >= 0) ::close(w);
    }
};

}  // namespace

std::string plain_system_error(int code) { return std::strerror(code); }

Result<ChildOutcome> run_child(const std::vector<std::string>& argv, std::chrono::milliseconds limit,
                               SystemErrorText error_text) {
    if (argv.empty()) return Error{"no program"};
    Pipe out, err;
    int p[2];
    // Close-on-exec keeps these pipe ends out of the started program, while the dup2 copies at 1
    // and 2 lose the flag and stay open in it.
    if (::pipe2(p, O_CLOEXEC) != 0) return Error{error_text(errno)};
    out.r = p[0], out.w = p[1];
    if (::pipe2(p, O_CLOEXEC) != 0) return Error{error_text(errno)};
    err.r = p[0], err.w = p[1];

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&fa, out.w, 1);
    posix_spawn_file_actions_adddup2(&fa, err.w, 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Default signal handling and its own process group, so that a kill on
    // overrun reaches whatever it started itself.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    // Group 0 means a new group whose id is the child's own pid, which is why kill(-pid) below
    // reaches it.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, args[0], &fa, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return Error{error_text(rc)};
    ::close(out.w), out.w = -1;
    ::close(err.w), err.w = -1;

    ChildOutcome o;
    o.pid = pid;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool out_open = true, err_open = true;
    char buf[65536];
    // End of file needs every write end closed: the parent's copies, closed just above, and those
    // of any process the program started. Both streams are read in one loop, since a program
    // blocked on a full pipe could not finish.
    while (out_open || err_open) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The cast drops fractions, so 0.4 ms left counts as passed, and a limit of 0 times out at
        // once.
        if (left.count() <= 0) {
            o.timed_out = true;
            break;
        }
        // poll() skips a negative descriptor and leaves its revents at 0, so a finished stream is
        // not read again.
        pollfd fds[2] = {{out_open ? out.r : -1, POLLIN, 0}, {err_open ? err.r : -1, POLLIN, 0}};
        int n = ::poll(fds, 2, int(std::min<int64_t>(left.count(), 1000)));
        if (n < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t got = ::read(fds[i].fd, buf, sizeof buf);
            if (got > 0) (i == 0 ? o.out : o.err).append(buf, size_t(got));
            else if (got == 0 || errno != EINTR) (i == 0 ? out_open : err_open) = false;
        }
    }
    // The streams are closed; the program itself may still run (it closed them, or
    // the limit passed): wait for it within what is left of the limit.
    int st = 0;
    bool reaped = false;
    while (!o.timed_out) {
        pid_t w = ::waitpid(pid, &st, WNOHANG);
        if (w == pid) {
            reaped = true;
            break;
        }
        if (w < 0 && errno != EINTR) break;
        if (std::chrono::steady_clock::now() >= deadline) o.timed_out = true;
        else ::usleep(5000);
    }
    if (o.timed_out) {
        // The whole group: the program and whatever it started.
        ::kill(-pid, SIGKILL);
        ::kill(pid, SIGKILL);
        while (!reaped && ::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
        }
        // exited stays false and status -1, but the output caught up to the limit is kept.
        return o;
    }
    if (WIFEXITED(st)) {
        o.exited = true;
        o.status = WEXITSTATUS(st);
    }
    return o;
}

}  // namespace hv::platform
