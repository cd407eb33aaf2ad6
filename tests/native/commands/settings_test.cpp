// "setting.json": the record readers, where the file lives, the migration of the
// older state files, and the two section commands.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "../support/fake_app_host.h"
#include "lib/commands/register_all.h"
#include "lib/settings.h"

namespace hv {
namespace {
namespace fs = std::filesystem;

// A file that cannot be opened yields an empty string instead of an error, and the check that
// refused commands write nothing relies on that.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// Makes missing parent folders first. The stream is a temporary, so it is flushed and closed
// before the function returns and the code under test sees the full text.
void put(const fs::path& p, const std::string& s) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << s;
}

// Owns one fresh folder per instance and deletes it with everything inside on destruction, so a
// test leaves nothing behind even when an ASSERT returns early.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so this must be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/hv-settings-XXXXXX";
        m_path = mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(m_path); }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// A record is taken whole or refused: a missing coordinate, a wrong type, a fraction, an
// out-of-range number or a repeated key fails the whole parse, while unknown keys pass.
TEST(SettingsRecords, ReadsObjectAndArrayFormsStrictly) {
    struct Case {
        const char* name;
        const char* text;
        bool valid;
        // Left at its default in the refused rows, where it is never compared.
        WinState want = {};
    };
    // Arrays are read by position: width, height, x, y, then an optional maximized; for the whole
    // state, main_window, capshoot, account, system, with a missing tail allowed. In the
    // out-of-range row, 2147483648 is one more than a signed 32-bit integer holds.
    const Case cases[] = {
        {"empty object gives defaults", "{}", true},
        {"object form", R"({"main_window":{"width":1200,"height":700,"x":-5,"y":3,"maximized":true}})", true, {1200, 700, -5, 3, true}},
        {"maximized may be missing", R"({"main_window":{"width":1,"height":2,"x":3,"y":4}})", true, {1, 2, 3, 4, false}},
        {"array form of WinState", R"({"main_window":[10,20,30,40]})", true, {10, 20, 30, 40, false}},
        {"array form of the whole state", R"([[10,20,30,40,true],null,{"a":1}])", true, {10, 20, 30, 40, true}},
        {"unknown keys are skipped", R"({"zzz":1,"main_window":{"width":1,"height":1,"x":0,"y":0,"q":2}})", true, {1, 1, 0, 0, false}},
        {"missing x", R"({"main_window":{"width":1,"height":1,"y":0}})", false},
        {"negative width", R"({"main_window":{"width":-1,"height":1,"x":0,"y":0}})", false},
        {"fraction", R"({"main_window":{"width":1.5,"height":1,"x":0,"y":0}})", false},
        {"x out of range", R"({"main_window":{"width":1,"height":1,"x":2147483648,"y":0}})", false},
        {"duplicate top-level key", R"({"system":1,"system":2})", false},
        {"duplicate record key", R"({"main_window":{"width":1,"width":2,"height":1,"x":0,"y":0}})", false},
        {"duplicates inside a page section are the page's business", R"({"account":{"a":1,"a":2}})", true},
        {"capshoot wrong type", R"({"capshoot":"left"})", false},
        {"not JSON", "{", false},
    };
    for (const Case& c : cases) {
        auto s = parse_app_state(c.text);
        EXPECT_EQ(s.has_value(), c.valid) << c.name;
        if (s && c.valid) EXPECT_EQ(s->main_window, c.want) << c.name;
    }
    // A side position also has an array form, x then y, and both numbers are required.
    EXPECT_EQ(parse_side_pos("[3,-4]"), (SidePos{3, -4}));
    EXPECT_FALSE(parse_side_pos("[3]"));
}

// Fixes the key order and the explicit nulls for unset parts. Later tests compare a rebuilt file
// with this same serialized default.
TEST(SettingsFile, DefaultsAreOneCompactLine) {
    EXPECT_EQ(serialize_app_state(AppState{}),
              R"({"main_window":{"width":0,"height":0,"x":0,"y":0,"maximized":false},"capshoot":null,"account":null,"system":null})");
}

TEST(SettingsFile, LivesBesideTheProgramWhenWritableElseInAppData) {
    TempDir t;
    SettingsPaths p{(t.path() / "prog").string(), (t.path() / "appdata").string()};
    // Neither "prog" nor "data" exists before this call, yet the program's folder is still chosen.
    EXPECT_EQ(settings_file_path(p), (t.path() / "prog/data/setting.json").string());
    // The trial write used to test the folder must not stay behind.
    EXPECT_FALSE(fs::exists(t.path() / "prog/data/.hv_write_probe"));

    put(t.path() / "blocker", "x");  // "data" cannot be made under a file
    SettingsPaths q{(t.path() / "blocker").string(), (t.path() / "appdata").string()};
    EXPECT_EQ(settings_file_path(q), (t.path() / "appdata/setting.json").string());
    // With default-constructed paths there is no place to offer, so the result is empty and not
    // some relative path.
    EXPECT_EQ(settings_file_path(SettingsPaths{}), std::nullopt);
}

// Covers loading when there is no setting.json yet: the older files in the app data folder are
// combined into one state.
TEST(SettingsFile, MigratesOlderFilesInOrder) {
    TempDir t;
    fs::path old = t.path() / "appdata";
    SettingsPaths p{(t.path() / "prog").string(), old.string()};
    // The two older files use different forms on purpose, an array here and an object below, since
    // migration has to accept both.
    put(old / "window_state.json", "[1300,800,10,20,true]");
    put(old / "capshoot_state.json", R"({"x":5,"y":6})");
    AppState s = load_app_state(p);
    EXPECT_EQ(s.main_window, (WinState{1300, 800, 10, 20, true}));
    ASSERT_TRUE(s.capshoot);
    EXPECT_EQ(*s.capshoot, (SidePos{5, 6}));
    // Loading also writes the merged state to the new place, so the file already matches what was
    // returned.
    EXPECT_EQ(slurp(t.path() / "prog/data/setting.json"), serialize_app_state(s));

    // A whole older state with a size wins over window_state.json.
    TempDir t2;
    fs::path old2 = t2.path() / "appdata";
    // This state carries its own size, so 1500 must win over the 1300 in window_state.json, and
    // its system section must come across too.
    put(old2 / "halvoran_work_state.json", R"({"main_window":{"width":1500,"height":900,"x":0,"y":0},"system":{"k":1}})");
    put(old2 / "window_state.json", "[1300,800,10,20]");
    AppState s2 = load_app_state({(t2.path() / "prog").string(), old2.string()});
    EXPECT_EQ(s2.main_window.width, 1500u);
    EXPECT_EQ(s2.system, json({{"k", 1}}));
}

// The missing x makes the whole file invalid, so even the well-formed account section is absent
// from the loaded state. The kept copy is then the one place where "dark" survives.
TEST(SettingsFile, InvalidFileIsKeptAsBackupBeforeBeingReplaced) {
    TempDir t;
    SettingsPaths p{(t.path() / "prog").string(), (t.path() / "appdata").string()};
    fs::path file = t.path() / "prog/data/setting.json";
    put(file, R"({"main_window":{"width":1,"height":1,"y":0},"account":{"theme":"dark"}})");
    AppState s = load_app_state(p);
    // The 1 in the file must not leak through: a refused record gives defaults, not a half-read
    // state.
    EXPECT_EQ(s.main_window.width, 0u);
    int backups = 0;
    for (const auto& e : fs::directory_iterator(file.parent_path()))
        if (e.path().filename().string().rfind("setting.json.invalid-", 0) == 0) {
            ++backups;
            EXPECT_NE(slurp(e.path()).find("dark"), std::string::npos);
        }
    EXPECT_EQ(backups, 1);
    EXPECT_EQ(slurp(file), serialize_app_state(AppState{}));
}

// Counts names that begin with the backup prefix; rfind with position 0 can match only at the
// start of the name.
size_t kept_copies(const fs::path& folder) {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind("setting.json.invalid-", 0) == 0) ++n;
    return n;
}

// Files a start can meet after a crash or a careless edit: each is kept aside once
// and rebuilt, and none stops the start.
TEST(SettingsFile, HostileFilesAreKeptAsideEachTimeAndRebuilt) {
    TempDir t;
    SettingsPaths p{(t.path() / "prog").string(), (t.path() / "appdata").string()};
    fs::path file = t.path() / "prog/data/setting.json";
    // Balanced brackets nested 100000 deep: well-formed text, but a reader that recursed once per
    // level could run out of stack. It has to end as an ordinary invalid file.
    const std::string deep = R"({"system":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const std::string bad[] = {deep, "{not json", R"({"main_window":{"width":1}})"};
    size_t round = 0;
    for (const std::string& text : bad) {
        // Overwrites the defaults written by the previous round, while the copies kept so far stay
        // in the folder.
        put(file, text);
        AppState s = load_app_state(p);  // several within one second
        EXPECT_EQ(s.system, json()) << round;
        EXPECT_EQ(slurp(file), serialize_app_state(AppState{})) << round;
        // The expected count grows 1, 2, 3 with the rounds. Copies named only by the second would
        // collide here and the count would stay behind.
        EXPECT_EQ(kept_copies(file.parent_path()), ++round) << "an earlier kept copy was overwritten";
    }
}

// What is not a state file at all: a pipe (reading it would wait for a writer
// forever), a link to an endless device, a folder, a file past the size limit.
// Each is read without blocking or growing, moved aside as it is and rebuilt.
TEST(SettingsFile, WhatIsNoRegularSmallFileIsMovedAsideAndRebuilt) {
    struct Case {
        const char* name;
        // Returns void because the ASSERT macros used in the bodies need a void function. The
        // second argument is the test's root folder, for things that must lie outside the data
        // folder.
        std::function<void(const fs::path& file, const fs::path& dir)> make;
    } cases[] = {
        {"fifo", [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"link to /dev/zero", [](const fs::path& f, const fs::path&) { fs::create_symlink("/dev/zero", f); }},
        {"link to a fifo", [](const fs::path& f, const fs::path& d) {
             // The pipe sits outside the data folder, so what lies at the settings path is only a
             // link to it.
             ASSERT_EQ(::mkfifo((d / "pipe").c_str(), 0600), 0);
             fs::create_symlink(d / "pipe", f);
         }},
        {"folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f); }},
        {"over 16 MiB", [](const fs::path& f, const fs::path&) {
             put(f, "{}");
             // Growing the file fills it with zero bytes, one byte past the limit, without the
             // test writing megabytes itself.
             fs::resize_file(f, kMaxSettingsFileBytes + 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir t;
        SettingsPaths p{(t.path() / "prog").string(), (t.path() / "appdata").string()};
        fs::path file = t.path() / "prog/data/setting.json";
        // The makers create a pipe, link or folder directly at the path, which fails unless the
        // parent already exists.
        fs::create_directories(file.parent_path());
        c.make(file, t.path());
        ASSERT_TRUE(settings_file_path(p)) << "the data folder is used";
        AppState s = load_app_state(p);
        EXPECT_EQ(s.system, json());
        // symlink_status does not follow links, so a link left in place would fail here even if
        // its target were a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_EQ(slurp(file), serialize_app_state(AppState{}));
        EXPECT_EQ(kept_copies(file.parent_path()), 1u);
    }
}

// The suffix of a temporary name is the writer's process id. A file goes only if that process has
// ended; a live id or a suffix that is no number keeps it.
TEST(SettingsFile, TemporaryFilesOfEndedWritersAreRemovedAtStart) {
    TempDir t;
    SettingsPaths p{(t.path() / "prog").string(), (t.path() / "appdata").string()};
    fs::path data = t.path() / "prog/data";
    put(data / "setting.json", "{}");
    pid_t ended = fork();
    // _exit skips exit handlers and stream flushing, so the child does not repeat output buffered
    // by the test program.
    if (ended == 0) _exit(0);
    // Reaping matters: until it is waited for, an ended child stays a zombie and its id still
    // counts as existing.
    waitpid(ended, nullptr, 0);
    put(data / ("setting.json.tmp-" + std::to_string(ended)), "half");
    put(data / ("setting.json.tmp-" + std::to_string(getppid())), "a live writer's");
    put(data / "setting.json.tmp-notes", "not ours");
    EXPECT_EQ(remove_stale_settings_temp_files(p), 1u);
    EXPECT_FALSE(fs::exists(data / ("setting.json.tmp-" + std::to_string(ended))));
    EXPECT_TRUE(fs::exists(data / ("setting.json.tmp-" + std::to_string(getppid()))));
    EXPECT_TRUE(fs::exists(data / "setting.json.tmp-notes"));
}

// Runs commands through the real command table against a fake host whose two folders lie in a
// temporary directory. The directory is the first member, so it is destroyed after everything that
// may use it.
struct CommandRig {
    TempDir dir;
    test::FakeAppHost host;
    SnapshotState snap;
    CommandTable table = cmd::build_command_table();
    CommandRig() {
        host.dirs.program_dir = (dir.path() / "prog").string();
        host.dirs.app_data_dir = (dir.path() / "appdata").string();
    }
    // The host and snapshot state are shared by successive calls, so a set followed by a get acts
    // like one running program.
    Result<json> call(const std::string& cmd, const json& args) {
        CommandContext ctx{host, "main", snap};
        std::optional<Result<json>> out;
        // The callback fills a local, so the answer has to arrive before dispatch returns;
        // otherwise the caller gets the "no answer" error.
        table.dispatch(cmd, args, ctx, [&](Result<json> r) { out = std::move(r); });
        return out ? *out : Result<json>(Error{"no answer"});
    }
    std::string file() { return slurp(dir.path() / "prog/data/setting.json"); }
};

// A set replaces the section instead of merging into it. For account, user_info and
// remember_account are removed from the value first, so only theme is read back.
TEST(SettingCommands, SectionsAreReplacedWholeAndAccountDropsPrivateKeys) {
    CommandRig r;
    EXPECT_TRUE(r.call("setting_set", {{"section", "account"}, {"value", {{"user_info", 1}, {"remember_account", "a"}, {"theme", "x"}}}}).ok());
    EXPECT_EQ(r.call("setting_get", {{"section", "account"}}).value(), json({{"theme", "x"}}));
    // A value that is no object has no keys to drop and is stored as it is, replacing the earlier
    // object.
    EXPECT_TRUE(r.call("setting_set", {{"section", "account"}, {"value", "plain"}}).ok());
    EXPECT_EQ(r.call("setting_get", {{"section", "account"}}).value(), json("plain"));
    EXPECT_TRUE(r.call("setting_set", {{"section", "system"}, {"value", nullptr}}).ok());
    EXPECT_EQ(r.call("setting_get", {{"section", "system"}}).value(), json());
    // Section names are case-sensitive, and reading an unknown one gives null, whereas setting_set
    // refuses it with an error.
    EXPECT_EQ(r.call("setting_get", {{"section", "System"}}).value(), json());
    EXPECT_EQ(r.call("setting_get", {{"section", "ai"}}).value(), json());
    EXPECT_NE(r.file().find(R"("account":"plain")"), std::string::npos);
}

// The state kept in memory never hides the file: an edit in place (same size,
// same inode), a replacement and a removal are each seen by the next read.
TEST(SettingCommands, ReadsSeeTheFileAsItIsNow) {
    CommandRig r;
    const fs::path f = r.dir.path() / "prog/data/setting.json";
    ASSERT_TRUE(r.call("setting_set", {{"section", "system"}, {"value", "aaaa"}}).ok());
    EXPECT_EQ(r.call("setting_get", {{"section", "system"}}).value(), json("aaaa"));

    std::string text = slurp(f);
    // Four characters for four keep the size the same, and the stream below opens without
    // truncating or replacing the file, so neither size nor inode reveals the edit.
    text.replace(text.find("aaaa"), 4, "bbbb");
    { std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary); io << text; }
    // Moves the time on by a second, as both writes could otherwise fall within one tick of the
    // file clock and carry the same time.
    fs::last_write_time(f, fs::last_write_time(f) + std::chrono::seconds(1));
    EXPECT_EQ(r.call("setting_get", {{"section", "system"}}).value(), json("bbbb"));

    put(r.dir.path() / "other.json", R"({"system":"cccc"})");
    // The rename puts a different inode at the path. Both names are in one temporary directory, so
    // it does not cross file systems.
    fs::rename(r.dir.path() / "other.json", f);
    EXPECT_EQ(r.call("setting_get", {{"section", "system"}}).value(), json("cccc"));

    // After a removal the read gives null, not the last value held in memory.
    fs::remove(f);
    EXPECT_EQ(r.call("setting_get", {{"section", "system"}}).value(), json());
}

TEST(SettingCommands, Errors) {
    CommandRig r;
    EXPECT_EQ(r.call("setting_set", {{"section", "ai"}, {"value", 1}}).error_text(), "未知设置分区: ai（仅支持 account / system）");
    EXPECT_EQ(r.call("setting_set", {{"section", "system"}}).error_text(), "command setting_set missing required key value");
    EXPECT_EQ(r.file(), "");  // refused calls write nothing
}

TEST(SettingCommands, AFailedWriteIsReportedAndLeavesTheOldFile) {
    CommandRig r;
    put(r.dir.path() / "blocker", "x");
    // "blocker" is a regular file, so no folder can be made under it. Both places are blocked, as
    // with one alone the write could fall back to the other.
    r.host.dirs.program_dir = (r.dir.path() / "blocker").string();
    r.host.dirs.app_data_dir = (r.dir.path() / "blocker/appdata").string();
    auto res = r.call("setting_set", {{"section", "system"}, {"value", 1}});
    ASSERT_FALSE(res.ok());
    // Only the prefix is fixed, as the rest of the message may depend on the system; the full text
    // is printed on failure.
    EXPECT_EQ(res.error_text().rfind("保存设置失败: ", 0), 0u) << res.error_text();
}

}  // namespace
}  // namespace hv
