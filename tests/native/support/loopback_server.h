// A one-connection-at-a-time HTTP/1.1 server on 127.0.0.1 and a free port, for
// the tests of downloads: each path is answered with a fixed raw response (the
// "/404" route, else a plain 404, for unknown paths) and the connection closed.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace hv::test {

class LoopbackServer {
public:
    explicit LoopbackServer(std::map<std::string, std::string> routes) : m_routes(std::move(routes)) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_fd, 8) != 0) std::abort();
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        ::shutdown(m_fd, SHUT_RDWR);  // wakes the blocked accept
        m_thread.join();
        ::close(m_fd);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    void serve() {
        for (;;) {
            int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0) return;
            std::string req;
            char buf[4096];
            while (req.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                req.append(buf, static_cast<size_t>(n));
            }
            std::istringstream line(req);
            std::string method, path;
            line >> method >> path;
            auto it = m_routes.find(path);
            if (it == m_routes.end()) it = m_routes.find("/404");
            std::string resp = it != m_routes.end() ? it->second : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
            for (size_t off = 0; off < resp.size();) {
                ssize_t n = ::send(c, resp.data() + off, resp.size() - off, MSG_NOSIGNAL);
                if (n <= 0) break;
                off += static_cast<size_t>(n);
            }
            // Half-close and drain, so the client reads the whole answer before the reset.
            ::shutdown(c, SHUT_WR);
            while (::recv(c, buf, sizeof buf, 0) > 0) {
            }
            ::close(c);
        }
    }

    std::map<std::string, std::string> m_routes;
    int m_fd = -1;
    uint16_t m_port = 0;
    std::thread m_thread;
};

}  // namespace hv::test
