/*
 * Runs download_to_file against a loopback server with canned responses and checks both the
 * returned result and what is left on disk. One server, started on first use, is shared by the
 * tests, while each test downloads into a temporary folder of its own. Together the tests require
 * that the target holds either the complete new body or what was there before, with no temporary
 * file beside it.
 */
#include "platform/http_download.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "../support/loopback_server.h"

namespace fs = std::filesystem;
using hv::platform::DownloadOptions;
using hv::platform::DownloadStage;
using hv::platform::download_to_file;

namespace {

using hv::test::LoopbackServer;

std::string ok_response(const std::string& body) {
    // size() counts bytes, as Content-Length requires, so the length is also right for the
    // multi-byte characters in kBody.
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

std::string big_body() {
    std::string s;
    for (int i = 0; i < 300000; ++i) s.push_back(static_cast<char>('a' + i % 26));
    return s;
}

const std::string kBody = "衡岫 agent export\n";

LoopbackServer& server() {
    // The static local is built on the first call and then shared. "/truncated" announces 1000
    // bytes but sends 10 before the connection ends, and "/redirect" gives a relative Location
    // that the client must resolve against the request's URL.
    static LoopbackServer s({
        {"/ok", ok_response(kBody)},
        {"/big", ok_response(big_body())},
        {"/empty", ok_response("")},
        {"/missing", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnope"},
        {"/truncated", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\nonly ten.."},
        {"/redirect", "HTTP/1.1 302 Found\r\nLocation: /ok\r\nContent-Length: 0\r\n\r\n"},
        {"/redirect-file", "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n\r\n"},
    });
    return s;
}

struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "hv-dl-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A file that is missing also reads as an empty string, so for an empty body only the entries()
// check proves that the file was created.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder that cannot be opened gives an empty list, so an empty result covers both "nothing
// inside" and "never created". The order of entries is unspecified, which does not matter while
// callers expect at most one.
std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) out.push_back(it->path().filename().string());
    return out;
}

// The port stays 0 from the zeroed address, so bind lets the kernel pick a free one and
// getsockname reads it back. Closing the socket before returning is what makes a later connect to
// that port fail.
int closed_port() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);  // nothing listens there now
    return ntohs(a.sin_port);
}

TEST(HttpDownload, OutcomesLeaveOnlyWholeFiles) {
    struct Case {
        const char* name;
        std::string url;
        std::optional<DownloadStage> want_stage;  // nullopt: success
        std::string want_body;
        // An empty string is found in any text, so cases that leave this empty require only that
        // some cause is given.
        std::string cause_has;
    } cases[] = {
        {"success", server().url("/ok"), std::nullopt, kBody, ""},
        {"empty body", server().url("/empty"), std::nullopt, "", ""},
        {"redirect followed", server().url("/redirect"), std::nullopt, kBody, ""},
        {"404", server().url("/missing"), DownloadStage::Request, "", "404"},
        {"truncated body", server().url("/truncated"), DownloadStage::Read, "", ""},
        {"redirect to file: refused", server().url("/redirect-file"), DownloadStage::Request, "", ""},
        {"file scheme refused", "file:///etc/hostname", DownloadStage::Request, "", "http"},
        {"ftp scheme refused", "ftp://127.0.0.1/x", DownloadStage::Request, "", "http"},
        {"connection refused", "http://127.0.0.1:" + std::to_string(closed_port()) + "/ok", DownloadStage::Request, "", ""},
    };
    for (const auto& c : cases) {
        TempDir t;
        // Neither "new" nor "folder" exists yet, so a success also shows that missing parent
        // folders are created.
        fs::path folder = t.path / "new" / "folder";
        fs::path target = folder / "out.txt";
        auto r = download_to_file(c.url, target.string());
        if (!c.want_stage) {
            // The streamed message is evaluated only when the assertion fails, so failure is not
            // dereferenced after a success.
            ASSERT_TRUE(r.ok()) << c.name << ": " << r.failure->cause;
            EXPECT_EQ(read_file(target), c.want_body) << c.name;
            EXPECT_EQ(r.bytes, c.want_body.size()) << c.name;
            EXPECT_EQ(entries(folder), std::vector<std::string>{"out.txt"}) << c.name << ": no temporary file left";
        } else {
            ASSERT_FALSE(r.ok()) << c.name;
            EXPECT_EQ(r.failure->stage, *c.want_stage) << c.name << ": " << r.failure->cause;
            EXPECT_FALSE(r.failure->cause.empty()) << c.name;
            EXPECT_NE(r.failure->cause.find(c.cause_has), std::string::npos) << c.name << ": " << r.failure->cause;
            // A request that fails must not even create the parent folders, so the top folder is
            // checked. A read failure comes later, when the folders may already exist, so there
            // only the innermost one has to be empty.
            if (*c.want_stage == DownloadStage::Request) {
                EXPECT_TRUE(entries(t.path).empty()) << c.name << ": a refused request creates nothing";
            } else {
                EXPECT_TRUE(entries(folder).empty()) << c.name << ": no file and no temporary file";
            }
        }
    }
}

TEST(HttpDownload, FailureKeepsTheOldFile) {
    TempDir t;
    fs::path target = t.path / "report.xlsx";
    std::ofstream(target) << "old";
    // The transfer breaks off after part of the body has arrived. The old text and the single
    // entry show that those bytes neither reached the target nor stayed behind in another file.
    auto r = download_to_file(server().url("/truncated"), target.string());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.failure->stage, DownloadStage::Read);
    EXPECT_EQ(read_file(target), "old");
    EXPECT_EQ(entries(t.path), std::vector<std::string>{"report.xlsx"});

    ASSERT_TRUE(download_to_file(server().url("/ok"), target.string()).ok());
    EXPECT_EQ(read_file(target), kBody) << "an existing file is replaced";
}

TEST(HttpDownload, LinkAtTargetIsReplacedNotFollowed) {
    TempDir t;
    fs::create_directory(t.path / "workspace");
    fs::path outside = t.path / "outside.txt";
    std::ofstream(outside) << "precious";
    fs::path target = t.path / "workspace" / "a.txt";
    // Opening the target for writing would follow the link and overwrite outside.txt. The download
    // has to replace the link itself, which leaves a regular file in the workspace.
    fs::create_symlink(outside, target);
    ASSERT_TRUE(download_to_file(server().url("/ok"), target.string()).ok());
    EXPECT_EQ(read_file(outside), "precious");
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(read_file(target), kBody);
}

TEST(HttpDownload, FolderThatCannotBeCreated) {
    TempDir t;
    // "file" is a regular file, so no folder can be made beneath it. The server would answer this
    // request normally, which leaves folder creation as the step that fails.
    std::ofstream(t.path / "file") << "x";
    auto r = download_to_file(server().url("/ok"), (t.path / "file" / "sub" / "a.txt").string());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.failure->stage, DownloadStage::CreateDir) << r.failure->cause;
}

TEST(HttpDownload, ProgressReachesTheTotal) {
    TempDir t;
    std::vector<std::pair<uint64_t, uint64_t>> seen;
    DownloadOptions o;
    // The callback appends to a local vector by reference, so seen has to outlive the download; it
    // is read only after the call returns.
    o.on_progress = [&](uint64_t done, uint64_t total) { seen.emplace_back(done, total); };
    const uint64_t size = big_body().size();
    auto r = download_to_file(server().url("/big"), (t.path / "big.bin").string(), o);
    ASSERT_TRUE(r.ok()) << r.failure->cause;
    ASSERT_FALSE(seen.empty());
    // The last report must be exactly (300000, 300000). Before it, neighbouring reports may repeat
    // a count but not lower it.
    EXPECT_EQ(seen.back(), std::make_pair(size, size));
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i].first, seen[i - 1].first) << "progress never goes back";
}

TEST(HttpDownload, Cancelled) {
    TempDir t;
    // The flag is already set when the call starts, so this covers a cancel before the transfer
    // rather than during it. The options hold only a pointer, so the flag must live until the call
    // returns.
    std::atomic<bool> cancel{true};
    DownloadOptions o;
    o.cancel = &cancel;
    auto r = download_to_file(server().url("/big"), (t.path / "big.bin").string(), o);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.failure->stage, DownloadStage::Cancelled);
    EXPECT_TRUE(entries(t.path).empty());
}

}  // namespace
