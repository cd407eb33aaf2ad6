#include "platform/installer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace hv::platform {
namespace {

std::string os_error(int e) { return std::strerror(e); }

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

Result<int> open_checked(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return Error{os_error(errno)};
    return fd;
}

// The file's own facts: a regular file of the current user, of the recorded size.
Status verify_stat(int fd, const InstallerFacts& want) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return Error{os_error(errno)};
    if (!S_ISREG(st.st_mode)) return Error{"不是普通文件"};
    if (st.st_uid != ::geteuid()) return Error{"文件不属于当前用户"};
    if (static_cast<uint64_t>(st.st_size) != want.size) return Error{"文件大小与下载时不符"};
    return ok_status();
}

// Reads the whole file from offset 0 (pread, so the descriptor's own offset does
// not matter), hashing it and handing each piece to `sink`; then compares.
template <class Sink>
Status hash_and_compare(int fd, const InstallerFacts& want, Sink&& sink) {
    Sha256 h;
    std::vector<char> buf(65536);
    off_t at = 0;
    for (;;) {
        ssize_t n = ::pread(fd, buf.data(), buf.size(), at);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Error{os_error(errno)};
        }
        if (n == 0) break;
        h.update(buf.data(), static_cast<size_t>(n));
        if (Status st = sink(buf.data(), static_cast<size_t>(n)); !st.ok()) return st;
        at += n;
        if (static_cast<uint64_t>(at) > want.size) break;
    }
    if (static_cast<uint64_t>(at) != want.size || h.finish() != want.sha256) return Error{"文件内容与下载时不符"};
    return ok_status();
}

// The checks of verify_installer, on an open descriptor.
Status verify_fd(int fd, const InstallerFacts& want) {
    if (Status st = verify_stat(fd, want); !st.ok()) return st;
    return hash_and_compare(fd, want, [](const char*, size_t) { return ok_status(); });
}

// The checked bytes in a sealed in-memory file. The download's file stays
// writable by the user's other processes, and a script is read by its
// interpreter only after the start: what runs is this copy, which nothing can
// change once sealed. Close-on-exec is lifted in the child that runs it.
Result<int> sealed_copy(int fd, const InstallerFacts& want) {
    if (Status st = verify_stat(fd, want); !st.ok()) return st.error();
    // The copy is always executable; the file must have been so itself.
    struct stat info {};
    if (::fstat(fd, &info) != 0) return Error{os_error(errno)};
    if (!(info.st_mode & S_IXUSR)) return Error{os_error(EACCES)};
    int mem = static_cast<int>(::memfd_create("hv-installer", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (mem < 0) return Error{os_error(errno)};
    auto write_piece = [mem](const char* p, size_t n) -> Status {
        while (n) {
            ssize_t w = ::write(mem, p, n);
            if (w < 0) {
                if (errno == EINTR) continue;
                return Error{os_error(errno)};
            }
            p += w;
            n -= static_cast<size_t>(w);
        }
        return ok_status();
    };
    Status st = hash_and_compare(fd, want, write_piece);
    if (st.ok() && ::fcntl(mem, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0)
        st = Error{os_error(errno)};
    if (!st.ok()) {
        ::close(mem);
        return st.error();
    }
    return mem;
}

void write_errno(int pipe_fd, int e) {
    while (::write(pipe_fd, &e, sizeof e) < 0 && errno == EINTR) {
    }
}

}  // namespace

Result<std::string> make_private_dir(const std::string& parent, const std::string& prefix) {
    std::string tmpl = parent;
    if (tmpl.empty()) tmpl = "/tmp";
    if (tmpl.back() != '/') tmpl.push_back('/');
    tmpl += prefix + "XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) return Error{os_error(errno)};  // mkdtemp makes it 0700
    return std::string(buf.data());
}

Status verify_installer(const std::string& path, const InstallerFacts& want) {
    Result<int> fd = open_checked(path);
    if (!fd.ok()) return fd.error();
    Fd owned(fd.value());
    return verify_fd(owned.get(), want);
}

Status start_installer(const std::string& path, const InstallerFacts& want) {
    Result<int> opened = open_checked(path);
    if (!opened.ok()) return opened.error();
    Fd checked(opened.value());
    Result<int> sealed = sealed_copy(checked.get(), want);
    if (!sealed.ok()) return sealed.error();
    Fd file(sealed.value());

    // The grandchild reports a failed exec through this pipe; a successful exec
    // closes it (close-on-exec), so an empty read means the program started.
    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return Error{os_error(errno)};
    Fd rd(pipe_fds[0]);
    const int wr = pipe_fds[1];

    std::string name = path.substr(path.find_last_of('/') + 1);
    char* argv[] = {name.data(), nullptr};

    pid_t child = ::fork();
    if (child < 0) {
        int e = errno;
        ::close(wr);
        return Error{os_error(e)};
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on: the parent has other threads.
        ::setsid();
        pid_t grandchild = ::fork();
        if (grandchild < 0) {
            write_errno(wr, errno);
            ::_exit(1);
        }
        if (grandchild > 0) ::_exit(0);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // A script is run through /dev/fd/N by its interpreter: keep the file open.
        ::fcntl(file.get(), F_SETFD, 0);
        ::fexecve(file.get(), argv, environ);
        write_errno(wr, errno);
        ::_exit(127);
    }
    ::close(wr);
    // The intermediate child exits at once; reap it so it leaves no zombie.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t n;
    while ((n = ::read(rd.get(), &err, sizeof err)) < 0 && errno == EINTR) {
    }
    if (n > 0) return Error{os_error(err)};
    return ok_status();
}

}  // namespace hv::platform
