// Processes of the tests under X: a private Xvfb per test (so scenarios run in
// parallel, each on its own display) and the programs shown on it. Every process
// is started with posix_spawn and ended by its id.
//
// The display number: HV_XVFB_DISPLAYS="130-149" makes the rig take the first
// number of that range whose server starts; without it the server picks a free
// one itself (-displayfd).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace hv::test {

class Process {
public:
    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    Process(Process&& o) noexcept : m_pid(o.m_pid) { o.m_pid = -1; }
    ~Process() { stop(); }

    // `env` entries ("K=V") replace or add to this process's environment (replace:
    // the child reads the first DISPLAY it finds, and CI sets one of its own).
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}, int out_fd = -1) {
        auto key = [](const std::string& kv) { return kv.substr(0, kv.find('=')); };
        std::vector<std::string> envs;
        for (char** e = environ; *e; ++e) {
            std::string kv = *e;
            bool replaced = false;
            for (const auto& o : env) replaced = replaced || key(o) == key(kv);
            if (!replaced) envs.push_back(std::move(kv));
        }
        for (const auto& e : env) envs.push_back(e);
        std::vector<char*> a, ev;
        for (const auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
        a.push_back(nullptr);
        for (const auto& s : envs) ev.push_back(const_cast<char*>(s.c_str()));
        ev.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        if (out_fd >= 0) posix_spawn_file_actions_adddup2(&fa, out_fd, 1);
        else posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        int rc = posix_spawnp(&m_pid, a[0], &fa, nullptr, a.data(), ev.data());
        posix_spawn_file_actions_destroy(&fa);
        if (rc != 0) m_pid = -1;
        return rc == 0;
    }
    bool running() {
        if (m_pid <= 0) return false;
        int st;
        if (waitpid(m_pid, &st, WNOHANG) == m_pid) {
            m_pid = -1;
            return false;
        }
        return true;
    }
    void stop() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        for (int i = 0; i < 200; ++i) {
            int st;
            if (waitpid(m_pid, &st, WNOHANG) == m_pid) {
                m_pid = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

// Waits for `ok` up to `limit`, polling.
inline bool wait_until(const std::function<bool()>& ok, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (ok()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ok();
}

class Xvfb {
public:
    // Starts a server of w × h; display() is "" when none could be started.
    explicit Xvfb(int w = 1920, int h = 1080) {
        const std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
        if (const char* range = std::getenv("HV_XVFB_DISPLAYS")) {
            int lo = 0, hi = -1;
            if (std::sscanf(range, "%d-%d", &lo, &hi) != 2) hi = lo = std::atoi(range);
            for (int n = lo; n <= hi && m_display.empty(); ++n) try_start(screen, std::to_string(n));
        } else {
            try_start(screen, "");
        }
    }
    const std::string& display() const { return m_display; }

private:
    void try_start(const std::string& screen, const std::string& number) {
        int p[2];
        if (pipe(p) != 0) return;
        std::vector<std::string> argv{"Xvfb"};
        if (!number.empty()) argv.push_back(":" + number);
        for (const char* a : {"-screen", "0"}) argv.push_back(a);
        argv.push_back(screen);
        for (const char* a : {"-nolisten", "tcp", "-noreset", "-displayfd"}) argv.push_back(a);
        argv.push_back(std::to_string(p[1]));
        // The write end must survive into the server: no CLOEXEC on it.
        bool ok = m_proc.start(argv);
        close(p[1]);
        std::string got;
        if (ok) {
            pollfd fd{p[0], POLLIN, 0};
            char buf[32];
            while (poll(&fd, 1, 10000) > 0) {
                ssize_t n = read(p[0], buf, sizeof buf);
                if (n <= 0) break;
                got.append(buf, size_t(n));
                if (got.find('\n') != std::string::npos) break;
            }
        }
        close(p[0]);
        if (!got.empty() && got.find('\n') != std::string::npos) m_display = ":" + got.substr(0, got.find('\n'));
        else m_proc.stop();
    }

    Process m_proc;
    std::string m_display;
};

}  // namespace hv::test
