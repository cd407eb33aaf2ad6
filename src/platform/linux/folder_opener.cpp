#include "platform/folder_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace hv::platform {
namespace {

Status xdg_open(const std::string& path) {
    if (path.find('\0') != std::string::npos) return Error{std::make_error_code(std::errc::invalid_argument).message()};

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // The opener reads nothing from us; its output stays with ours (the log).
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Its own session: it outlives us and gets none of our terminal's signals.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);

    std::string prog = "xdg-open";
    std::vector<char*> argv{prog.data(), const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, prog.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return Error{std::error_code(rc, std::generic_category()).message()};

    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return ok_status();
}

}  // namespace

Status open_folder(const std::string& path) { return xdg_open(path); }
Status open_file(const std::string& path) { return xdg_open(path); }

}  // namespace hv::platform
