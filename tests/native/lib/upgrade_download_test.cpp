// The upgrade end to end on this machine: a loopback HTTP server on 127.0.0.1, the
// real transfer into the private folder, the events in order, and the installer
// start with its check that the file is unchanged.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <thread>

#include "../support/fake_app_host.h"
#include "../support/loopback_server.h"
#include "lib/upgrade.h"
#include "platform/http_download.h"
#include "platform/installer.h"

namespace hv {
namespace {

namespace fs = std::filesystem;

using Server = test::LoopbackServer;

// The upgrade tests run the real download, private folder and installer start against a server in
// this process, and read the result from the events the fake host records. An Upgrader remembers
// the download it finished, and run compares the file with that before starting it, so a download
// has to be complete first. The Installer tests call the platform functions directly with size and
// hash given by hand. The URL test needs no transfer at all.
std::string body_of(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>('a' + i % 26));
    return s;
}
// The announced length is separate from the body so that a reply can promise more or less than it
// sends.
std::string with_length(const std::string& body, size_t announced) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(announced) + "\r\nConnection: close\r\n\r\n" + body;
}
// Here only the closing of the connection ends the body, so the total stays unknown and is
// reported as 0.
std::string without_length(const std::string& body) { return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body; }

// Records the exit code instead of ending the test process. The promise lets the test wait for an
// exit from another thread; it can be set once, so one fixture allows one exit.
class ExitWatch : public test::FakeAppHost {
public:
    void exit(int code) override { exited.set_value(code); }
    std::promise<int> exited;
};

class UpgradeFlow : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("hv_upflow_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // Private folders are made below this root, so TearDown removes them too and a test can
        // find its folder by listing the root.
        app.dirs.temp_dir = root.string();
    }
    void TearDown() override { fs::remove_all(root); }

    static UpgradeDeps real_deps() {
        return {platform::download_to_file,
                [](const std::string& parent) { return platform::make_private_dir(parent, "halvoran-upgrade-"); },
                platform::start_installer, std::chrono::milliseconds(500)};
    }
    // Takes the events out under the host's lock, since a download started in the background may
    // be adding to them. The list is left empty, so the next call returns only newer events.
    std::vector<test::EmittedEvent> take_events() {
        std::lock_guard l(app.mu);
        return std::exchange(app.events, {});
    }

    fs::path root;
    ExitWatch app;
};

const std::string kBig = body_of(300000);
// The installer fixture: leaves a mark where the test says, so its start is seen.
const std::string kInstaller = "#!/bin/sh\necho started > \"$HV_TEST_MARKER\"\n";

// Built on first use and then shared by the tests. By then kBig and kInstaller, which the replies
// are made from, are initialised.
Server& server() {
    static Server s({
        {"/404", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found"},
        {"/sized", with_length(kBig, kBig.size())},
        {"/unsized", without_length(kBig)},
        {"/overlong", with_length(body_of(5000), 1000)},
        {"/broken", with_length(body_of(1000), 100000)},
        {"/installer", with_length(kInstaller, kInstaller.size())},
    });
    return s;
}

TEST_F(UpgradeFlow, EventsAgainstALoopbackServer) {
    struct Case {
        const char* name;
        std::string path;
        uint64_t want_bytes;  // of the final progress event
        uint64_t want_total;
        std::string want_error_prefix;  // "" when the download succeeds
    } cases[] = {
        {"with Content-Length", "/sized", kBig.size(), kBig.size(), ""},
        {"without Content-Length", "/unsized", kBig.size(), 0, ""},
        {"longer body than announced stops at the announced size", "/overlong", 1000, 1000, ""},
        {"404", "/404", 0, 0, "下载失败: "},
        {"broken connection", "/broken", 0, 0, "读取失败: "},
    };
    // One Upgrader serves all cases in turn, so a finished or failed download must not block the
    // next one.
    Upgrader up(real_deps());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        up.download(app, server().url(c.path), "setup" + c.path.substr(1) + ".bin");
        // download returns only when the transfer is over, so the list is complete here.
        // start_download, used further down, has to be polled.
        std::vector<test::EmittedEvent> ev = take_events();
        ASSERT_FALSE(ev.empty());
        fs::path dir;
        // Keeps the last entry it meets, so the path check below relies on the root holding just
        // this case's folder.
        for (auto& e : fs::directory_iterator(root)) dir = e.path();
        fs::path target = dir / ("setup" + c.path.substr(1) + ".bin");
        if (!c.want_error_prefix.empty()) {
            EXPECT_EQ(ev.back().event, "upgrade://error");
            // Only the beginning is compared, because the rest of the text depends on the cause.
            EXPECT_EQ(ev.back().payload.get<std::string>().rfind(c.want_error_prefix, 0), 0u) << ev.back().payload;
            for (size_t i = 0; i + 1 < ev.size(); ++i) EXPECT_EQ(ev[i].event, "upgrade://progress");
            EXPECT_FALSE(fs::exists(target)) << "no partial or error page is kept as the installer";
            continue;
        }
        // The least a success gives is one progress event during the transfer, the final one with
        // 100 percent, and done.
        ASSERT_GE(ev.size(), 3u);
        uint64_t last = 0;
        // Leaves out the last two events, which are checked on their own. The sum is on the left
        // because size() is unsigned and a subtraction could wrap.
        for (size_t i = 0; i + 2 < ev.size(); ++i) {
            EXPECT_EQ(ev[i].event, "upgrade://progress");
            uint64_t d = ev[i].payload["downloaded"];
            EXPECT_GE(d, last) << "progress never goes back";
            last = d;
            EXPECT_EQ(ev[i].payload["total"], c.want_total);
        }
        // The final event says 100 percent even if the total was never known: for /unsized it
        // holds 300000, 0 and 100.
        EXPECT_EQ(ev[ev.size() - 2].payload, to_json(UpgradeProgress{c.want_bytes, c.want_total, 100}));
        EXPECT_EQ(ev.back().event, "upgrade://done");
        EXPECT_EQ(ev.back().payload, (nlohmann::json{{"path", target.string()}}));
        EXPECT_EQ(fs::file_size(target), c.want_bytes);
        // The mask drops the special bits; what remains must be 0700, access for the owner alone.
        EXPECT_EQ((fs::status(dir).permissions() & fs::perms::all), fs::perms::owner_all) << "private folder";
    }
}

TEST_F(UpgradeFlow, OnlyHttpIsFetched) {
    Upgrader up(real_deps());
    up.download(app, "file:///etc/hostname", "setup.bin");
    std::vector<test::EmittedEvent> ev = take_events();
    // Exactly one event: the refusal comes before any progress is reported.
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].event, "upgrade://error");
    EXPECT_EQ(ev[0].payload.get<std::string>().rfind("下载失败: ", 0), 0u);
}

TEST_F(UpgradeFlow, StartsTheUnchangedInstallerAndExits) {
    Upgrader up(real_deps());
    ASSERT_TRUE(up.start_download(app, server().url("/installer"), "hv_work_setup.sh").ok());
    std::string path;
    // Up to 3000 rounds of 10 ms give the background download about 30 s. An error event ends the
    // test at once instead of using up that time.
    for (int i = 0; i < 3000 && path.empty(); ++i) {
        for (const test::EmittedEvent& e : take_events()) {
            ASSERT_NE(e.event, "upgrade://error") << e.payload;
            if (e.event == "upgrade://done") path = e.payload["path"];
        }
        if (path.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(path.empty());

    // Changed after the download: refused, and the program keeps running.
    std::string original;
    {
        std::ifstream in(path, std::ios::binary);
        original.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The size is compared before the content. The longer file therefore gets the size message,
    // and only a file of equal length reaches the comparison of the bytes.
    struct Tamper {
        const char* name;
        std::string content;
        const char* want;
    } tampers[] = {
        {"longer", original + "echo tampered\n", "启动安装程序失败: 文件大小与下载时不符"},
        {"same size, other bytes", std::string(original.size(), '#'), "启动安装程序失败: 文件内容与下载时不符"},
    };
    for (const Tamper& t : tampers) {
        SCOPED_TRACE(t.name);
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before run reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << t.content;
        EXPECT_EQ(up.run(app, path).error_text(), t.want);
    }
    fs::path elsewhere = root / "other.sh";
    // The copy still holds the '#' bytes of the last case, yet the message is about the path: a
    // file that was not the download is refused before its content matters.
    fs::copy_file(path, elsewhere);
    EXPECT_EQ(up.run(app, elsewhere.string()).error_text(), "启动安装程序失败: 不是本程序下载完成的安装包");

    // Restored: it starts, and the program leaves with code 0.
    fs::path marker = root / "marker";
    ::setenv("HV_TEST_MARKER", marker.c_str(), 1);
    // The refusals did not forget the download, so putting the same bytes back is enough and
    // nothing is fetched again.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << original;
    // Taken before run, so that the exit can be awaited however soon it comes.
    std::future<int> exited = app.exited.get_future();
    ASSERT_TRUE(up.run(app, path).ok());
    ASSERT_EQ(exited.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(exited.get(), 0);
    // The exit may be reported before the script has written its mark, so the mark is awaited
    // separately.
    for (int i = 0; i < 3000 && !fs::exists(marker); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(marker)) << "the installer ran";
}

TEST(Installer, VerifyRefusesLinksAndOtherFiles) {
    fs::path dir = fs::temp_directory_path() / ("hv_inst_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path file = dir / "setup", link = dir / "link";
    std::ofstream(file, std::ios::binary) << "abc";
    fs::create_symlink(file, link);
    // The facts are the length and hash of "abc". The link leads to the same bytes and is refused
    // all the same.
    platform::InstallerFacts facts{3, sha256("abc")};
    EXPECT_TRUE(platform::verify_installer(file.string(), facts).ok());
    EXPECT_FALSE(platform::verify_installer(link.string(), facts).ok()) << "a link could be re-pointed";
    EXPECT_FALSE(platform::verify_installer(dir.string(), facts).ok());
    EXPECT_FALSE(platform::verify_installer((dir / "missing").string(), facts).ok());
    // Not executable: verified, but starting it fails with the system's text.
    Status st = platform::start_installer(file.string(), facts);
    EXPECT_FALSE(st.ok());
    fs::remove_all(dir);
}

// Another process of the same user rewrites the script in place after the check:
// what runs must still be the checked bytes. The script waits for the test's go
// before its interpreter reads the tail (past the shell's read buffer), so a start
// that ran the file itself would always see the rewrite.
TEST(Installer, RunsTheCheckedBytesEvenWhenTheFileIsRewrittenAfterTheCheck) {
    fs::path dir = fs::temp_directory_path() / ("hv_race_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "setup.sh", go = dir / "go", marker = dir / "marker";
    // The loop only tests whether the go file exists, so its content does not matter.
    std::string text = "#!/bin/sh\nwhile [ ! -e '" + go.string() + "' ]; do sleep 0.01; done\n";
    // 65536 '#' signs make one long shell comment: they push the last command far down the script
    // and do nothing when run.
    text += std::string(64 * 1024, '#') + "\n";
    text += "echo checked > '" + marker.string() + "'\n";
    std::ofstream(script, std::ios::binary) << text;
    // The script needs the execute right to be started, which a newly written file does not have.
    fs::permissions(script, fs::perms::owner_all);
    const platform::InstallerFacts facts{text.size(), sha256(text)};

    ASSERT_TRUE(platform::start_installer(script.string(), facts).ok());
    std::string swapped = text;
    // Both words have seven letters, so the length and the rest of the script stay the same. rfind
    // picks the last occurrence, the one in the echo command.
    swapped.replace(swapped.rfind("checked"), 7, "swapped");
    {
        // Opened for reading and writing so that the file is not cut to zero first. The enclosing
        // block closes the stream, which puts the new bytes in the file before the go file
        // appears.
        std::fstream f(script, std::ios::binary | std::ios::in | std::ios::out);  // same file, same size
        f.write(swapped.data(), static_cast<std::streamsize>(swapped.size()));
    }
    std::ofstream(go) << "";
    std::string got;
    for (int i = 0; i < 3000 && got.empty(); ++i) {
        // Opened afresh in each round, since the mark may not exist yet or may still be empty.
        std::ifstream in(marker);
        std::getline(in, got);
        if (got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(got, "checked");
    fs::remove_all(dir);
}

// Installers come only from the servers of the build's profile: this machine in
// the local profile (where the stand-in runs), the one configured host over https
// in the production profile.
TEST(UpgradeUrl, OnlyTheProfilesServer) {
    struct Case {
        const char* url;
        const char* host;  // "" : the local profile
        bool allowed;
    } cases[] = {
        {"http://127.0.0.1:8080/setup", "", true},
        {"https://127.0.0.1:8443/setup", "", true},
        {"http://localhost/setup", "", true},
        {"http://[::1]:9000/setup", "", true},
        {"https://cdn.example.com/setup.exe", "", false},
        {"http://example.com/setup.exe", "", false},
        {"http://127.0.0.1.evil.com/setup", "", false},
        {"http://localhost@evil.com/setup", "", false},
        {"http://evil.com@127.0.0.1/setup", "", false},
        {"http://127.0.0.1\\@evil.com/setup", "", false},
        {"http://%31%32%37.0.0.1/setup", "", false},
        {"http://128.0.0.1/setup", "", false},
        {"ftp://127.0.0.1/setup", "", false},
        {"file:///etc/hostname", "", false},
        {"https://", "", false},
        {"https://hv.example.com/dl/setup.exe", "hv.example.com", true},
        {"HTTPS://HV.Example.com:8443/dl/setup.exe", "hv.example.com", true},
        {"http://hv.example.com/dl/setup.exe", "hv.example.com", false},
        {"https://hv.example.com.evil.net/setup.exe", "hv.example.com", false},
        {"https://evil.net/hv.example.com/setup.exe", "hv.example.com", false},
        {"https://user@hv.example.com/setup.exe", "hv.example.com", false},
        {"https://hv.example.com:x/setup.exe", "hv.example.com", false},
        {"http://127.0.0.1:8080/setup", "hv.example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(upgrade_url_allowed(c.url, c.host), c.allowed) << c.url << " / " << c.host;
    test::FakeAppHost app;
    // These deps hold no download function, so the refusal has to come before one would be called.
    // The empty server_host means the local profile.
    Upgrader up(UpgradeDeps{});
    EXPECT_EQ(up.start_download(app, "https://example.com/setup.exe", "setup.exe").error_text(),
              "下载失败: 安装包只能从 本机测试服务器 下载: https://example.com/setup.exe");
    // Only the host is set, which is enough to switch the rule and the server named in the
    // message.
    UpgradeDeps prod;
    prod.server_host = "hv.example.com";
    Upgrader up2(std::move(prod));
    EXPECT_EQ(up2.start_download(app, "http://127.0.0.1/setup", "setup").error_text(),
              "下载失败: 安装包只能从 https://hv.example.com 下载: http://127.0.0.1/setup");
}

}  // namespace
}  // namespace hv
