// The upgrade's event sequence, file naming and the gate before the installer
// starts, against a scripted transfer (the real one runs in the platform tests).
#include "lib/upgrade.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "../support/fake_app_host.h"
#include "core/sha256.h"

namespace hv {
namespace {

namespace fs = std::filesystem;
using platform::DownloadFailure;
using platform::DownloadReport;
using platform::DownloadStage;

// What the scripted transfer does: progress calls, then the body written (or a failure).
struct Script {
    // The pairs are replayed in order before the failure is looked at, so a failed transfer can
    // still report progress first.
    std::vector<std::pair<uint64_t, uint64_t>> progress;  // downloaded, announced
    std::string body;
    std::optional<DownloadFailure> failure;
};

// A promise can be fulfilled only once, so each test may see at most one exit; a second call on
// the same object would throw std::future_error.
class ExitWatch : public test::FakeAppHost {
public:
    void exit(int code) override { exited.set_value(code); }
    std::promise<int> exited;
};

class UpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side apart, and the remove_all
        // below clears what an earlier process with the same id may have left.
        root = fs::temp_directory_path() / ("hv_upgrade_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        app.dirs.temp_dir = root.string();
    }
    void TearDown() override { fs::remove_all(root); }

    // The callbacks capture the fixture and read `script` and `start_result` when they are called,
    // so a test can change either one after the Upgrader has been built. The Upgrader must not
    // outlive the fixture.
    UpgradeDeps deps() {
        UpgradeDeps d;
        d.download = [this](const std::string& url, const std::string& target, const platform::DownloadOptions& o) {
            urls.push_back(url);
            targets.push_back(target);
            for (auto [got, total] : script.progress) o.on_progress(got, total);
            // A scripted failure returns before the file is opened, so this transfer leaves
            // nothing at the target path.
            if (script.failure) return DownloadReport{script.failure, 0};
            // The stream is a temporary, closed at the end of this statement, so the whole body is
            // on disk before the report is returned and the file can be hashed.
            std::ofstream(target, std::ios::binary) << script.body;
            return DownloadReport{std::nullopt, script.body.size()};
        };
        d.make_private_dir = [this](const std::string& parent) -> Result<std::string> {
            ++dirs_made;
            // The counter gives each call its own folder name, and tests read it to see how often
            // a folder was asked for.
            fs::path p = fs::path(parent) / ("private" + std::to_string(dirs_made));
            fs::create_directories(p);
            return p.string();
        };
        d.start_installer = [this](const std::string& path, const platform::InstallerFacts& f) -> Status {
            // The call is recorded before the result is returned, so a start that fails still
            // counts in `started`, while a run refused earlier leaves no entry.
            started.push_back({path, f});
            return start_result;
        };
        // With no delay the exit follows a successful start at once and the test need not sit
        // through a pause.
        d.exit_delay = std::chrono::milliseconds(0);
        return d;
    }

    // Turns the recorded events into pairs that compare as a whole, so a missing, extra or
    // reordered event fails the test. It also checks that no event was aimed at a single window.
    std::vector<std::pair<std::string, nlohmann::json>> events() const {
        std::vector<std::pair<std::string, nlohmann::json>> out;
        for (const test::EmittedEvent& e : app.events) {
            EXPECT_EQ(e.target, "") << "upgrade events go to every window";
            out.emplace_back(e.event, e.payload);
        }
        return out;
    }
    // Expected payloads go through the same to_json as the real ones, so these tests check the
    // numbers and the order but not the JSON field names.
    static std::pair<std::string, nlohmann::json> progress(uint64_t d, uint64_t t, uint32_t p) {
        return {"upgrade://progress", to_json(UpgradeProgress{d, t, p})};
    }

    fs::path root;
    ExitWatch app;
    Script script;
    int dirs_made = 0;
    std::vector<std::string> urls, targets;
    std::vector<std::pair<std::string, platform::InstallerFacts>> started;
    Status start_result = ok_status();
};

// Each row replays readings and expects one more progress event after the body, with the size that
// arrived and 100 percent, then "done". For 65536 of 100000 the percentage is 65.536, cut to 65.
// An unknown total of 0 gives 0 percent until that last event, and the empty body sends the last
// event alone.
TEST_F(UpgradeTest, EventSequences) {
    const std::string body(100000, 'x');
    struct Case {
        const char* name;
        Script script;
        std::vector<std::pair<std::string, nlohmann::json>> want;  // before "done"
    } cases[] = {
        {"announced size", {{{65536, 100000}, {100000, 100000}}, body, std::nullopt},
         {progress(65536, 100000, 65), progress(100000, 100000, 100), progress(100000, 100000, 100)}},
        {"no size announced", {{{10, 0}, {20, 0}}, std::string(20, 'y'), std::nullopt},
         {progress(10, 0, 0), progress(20, 0, 0), progress(20, 0, 100)}},
        {"repeated readings are reported once", {{{0, 50}, {0, 50}, {50, 50}, {50, 50}}, std::string(50, 'z'), std::nullopt},
         {progress(0, 50, 0), progress(50, 50, 100), progress(50, 50, 100)}},
        {"longer than announced: the last event says what arrived",
         {{{65536, 1000}, {70000, 1000}}, std::string(70000, 'w'), std::nullopt},
         {progress(65536, 1000, 6553), progress(70000, 1000, 7000), progress(70000, 1000, 100)}},
        {"empty body", {{}, "", std::nullopt}, {progress(0, 0, 100)}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.events.clear();
        script = c.script;
        Upgrader up(deps());
        up.download(app, "https://example.test/setup", "setup.exe");
        // `targets` is not cleared between rows, so its length must be the row index plus one: 1
        // after the first row and 5 after the last. This proves that each download called the
        // transfer exactly once.
        ASSERT_EQ(targets.size(), size_t{1} + (&c - cases));
        auto want = c.want;
        // The path lies in a private folder chosen during the download, so the expected "done"
        // event can only be added afterwards.
        want.emplace_back("upgrade://done", nlohmann::json{{"path", targets.back()}});
        EXPECT_EQ(events(), want);
        // The size and hash remembered for the path must describe the body received, not the
        // announced size: the longer-than-announced row keeps 70000, not 1000.
        std::optional<platform::InstallerFacts> f = up.completed(targets.back());
        ASSERT_TRUE(f);
        EXPECT_EQ(f->size, c.script.body.size());
        EXPECT_EQ(f->sha256, sha256(c.script.body));
    }
}

// 2 of 3 gives 66 and 7 of 3 gives 233, so the value is neither rounded up nor capped at 100.
// Multiplying UINT64_MAX by 100 would wrap in 64 bits, so the large rows fail if that is done
// naively. UINT64_MAX of 1 does not fit the 32-bit result and stops at UINT32_MAX.
TEST(UpgradeProgress, PercentRoundsDownAndNeverOverflows) {
    struct Case {
        uint64_t downloaded, total;
        uint32_t want;
    } cases[] = {
        {0, 0, 0},           {5, 0, 0},      {1, 3, 33},    {2, 3, 66},
        {3, 3, 100},         {7, 3, 233},    {UINT64_MAX, UINT64_MAX, 100},
        {UINT64_MAX / 100, UINT64_MAX / 100 + 1, 99}, {UINT64_MAX, 1, UINT32_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progress_of(c.downloaded, c.total).percent, c.want) << c.downloaded << " of " << c.total;
}

// Each stage has its own prefix in front of the transfer's message. The one reading of 10 out of
// 100 still arrives, but no closing 100 percent and no "done" may follow the error.
TEST_F(UpgradeTest, FailuresSendOneError) {
    struct Case {
        const char* name;
        DownloadStage stage;
        std::string want;
    } cases[] = {
        {"request", DownloadStage::Request, "下载失败: HTTP 404"},
        {"body", DownloadStage::Read, "读取失败: HTTP 404"},
        {"folder", DownloadStage::CreateDir, "创建文件失败: HTTP 404"},
        {"write", DownloadStage::Write, "写入失败: HTTP 404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.events.clear();
        script = {{{10, 100}}, "", DownloadFailure{c.stage, "HTTP 404"}};
        Upgrader up(deps());
        up.download(app, "https://example.test/setup", "setup.exe");
        EXPECT_EQ(events(), (std::vector<std::pair<std::string, nlohmann::json>>{progress(10, 100, 10), {"upgrade://error", c.want}}));
        // A failed download leaves no record for its path, and run() depends on that record.
        EXPECT_FALSE(up.completed(targets.back()));
    }
}

// Both slash and backslash count as separators. When nothing usable is left after the last one, as
// with "dir/", ".." or "a/.", the default name is used.
TEST_F(UpgradeTest, FileNameKeepsTheLastComponentOnly) {
    struct Case {
        const char* in;
        const char* want;
    } cases[] = {
        {"hv_work_setup_1.2.exe", "hv_work_setup_1.2.exe"},
        {"../../etc/profile.d/evil.sh", "evil.sh"},
        {"C:\\Users\\x\\setup.exe", "setup.exe"},
        {"dir/", "hv_work_setup.exe"},
        {"", "hv_work_setup.exe"},
        {"..", "hv_work_setup.exe"},
        {"a/.", "hv_work_setup.exe"},
    };
    for (const Case& c : cases) EXPECT_EQ(upgrade_file_name(c.in), c.want) << c.in;
    // The explicit length of 3 keeps the NUL in the view; built from the bare literal, it would
    // end after "a" and test an ordinary name.
    EXPECT_EQ(upgrade_file_name(std::string_view("a\0b", 3)), "hv_work_setup.exe");

    // One Upgrader serves both downloads, so both files must share a folder directly below the
    // temp root and make_private_dir must run once.
    Upgrader up(deps());
    up.download(app, "https://example.test/x", "../../evil.sh");
    up.download(app, "https://example.test/y", "setup");
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(fs::path(targets[0]).filename(), "evil.sh");
    EXPECT_EQ(fs::path(targets[0]).parent_path(), fs::path(targets[1]).parent_path()) << "one private folder per process";
    EXPECT_EQ(fs::path(targets[0]).parent_path().parent_path(), root);
    EXPECT_EQ(dirs_made, 1);
}

TEST_F(UpgradeTest, RunsOnlyWhatItDownloaded) {
    script = {{}, "#!/bin/sh\n", std::nullopt};
    Upgrader up(deps());
    // The shell exists and could be started, but this Upgrader never downloaded it, so the refusal
    // must come before start_installer is called.
    EXPECT_EQ(up.run(app, "/bin/sh").error_text(), "启动安装程序失败: 不是本程序下载完成的安装包");
    EXPECT_TRUE(started.empty());

    up.download(app, "https://example.test/x", "setup.sh");
    std::string path = targets.back();

    // The installer step now reports a mismatch. The test checks that its text is passed on behind
    // the prefix and that it was handed the size and hash recorded at download time.
    start_result = Error{"文件内容与下载时不符"};
    EXPECT_EQ(up.run(app, path).error_text(), "启动安装程序失败: 文件内容与下载时不符");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].second.size, script.body.size());
    EXPECT_EQ(started[0].second.sha256, sha256(script.body));

    // A second download of the same name forgets the first until it completes.
    script.failure = DownloadFailure{DownloadStage::Read, "connection reset"};
    up.download(app, "https://example.test/x", "setup.sh");
    // The path is the one that worked before, yet the failed repeat has removed its record.
    // `started` stays at 1, so the refusal happens before the installer step.
    EXPECT_FALSE(up.run(app, path).ok());
    EXPECT_EQ(started.size(), 1u);

    script.failure.reset();
    up.download(app, "https://example.test/x", "setup.sh");
    start_result = ok_status();
    // The future is ready whichever thread calls exit, and the bounded wait below makes a missing
    // exit fail the test instead of hanging it.
    std::future<int> exited = app.exited.get_future();
    EXPECT_TRUE(up.run(app, path).ok());
    ASSERT_EQ(exited.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(exited.get(), 0);
}

}  // namespace
}  // namespace hv
