// The external stitcher bridge and the stitching command against the stand-in
// script (tests/native/longshot/longshot_stitch.py, run by python3): the summary
// rules, the failure modes and their texts, the time limit, the private folder
// (no stale output), the fallback to the built-in stitcher and its tag.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/row_outcome.h"
#include "longshot/batch_stitch.h"
#include "chat_corpus.h"
#include "platform/child_process.h"
#include "longshot/external_stitcher.h"
#include "longshot/frame_decode.h"
#include "longshot/stitch_command.h"
#include "win_cap/base64.h"
#include "win_cap/png_decode.h"
#include "win_cap/png_encode.h"

namespace hv::longshot {
namespace {
namespace fs = std::filesystem;

const std::string kStandin = std::string(HV_SOURCE_DIR) + "/tests/native/longshot/longshot_stitch.py";

// A temporary root of its own per test, and the stand-in's switches.
class Bridge : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable string, and the final
        // name is read back from t afterwards.
        std::string t = (fs::temp_directory_path() / "hv_bridge_test_XXXXXX").string();
        ASSERT_TRUE(mkdtemp(t.data()));
        root = t;
        cfg.temp_root = root;
        cfg.scripts = std::vector<std::string>{kStandin};
        // The first name does not exist, so each test that keeps this list also checks that the
        // search moves on to the next interpreter.
        cfg.interpreters = {"hv-no-such-python", "python3"};
        // The switch lives in the process environment, so a value set by the calling shell would
        // otherwise change the result of a test that expects normal behaviour.
        unsetenv("HV_STITCH_STANDIN");
    }
    void TearDown() override {
        unsetenv("HV_STITCH_STANDIN");
        // With an error code, a failed cleanup does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Sets the switch for the whole test process; the script started later inherits it. It stays
    // in force until the next call or TearDown, so set it before the run it is meant for.
    static void mode(const char* m) { setenv("HV_STITCH_STANDIN", m, 1); }

    // Three frames of a small scene, their PNG base64 texts and the truth.
    struct Shots {
        corpus::Scene scene;
        std::vector<Frame> frames;
        std::vector<std::string> texts;
    };
    static Shots shots(uint32_t n = 3) {
        corpus::SceneSpec s;
        // With jitter and the still frame off, three frames lie at offsets 0, 120 and 240. The
        // window shows 300 - 30 - 40 = 230 rows, so neighbours share 110, and the whole image is
        // 30 + 470 + 40 = 540 rows high.
        s.width = 200, s.frame_height = 300, s.title_rows = 30, s.input_rows = 40, s.frames = n, s.step = 120;
        s.jitter = false, s.last_still = false, s.identical_run = 1, s.seed = 11;
        Shots out{corpus::make_scene(s), {}, {}};
        out.frames = out.scene.frames();
        for (const auto& f : out.frames) out.texts.push_back(*encode_png_b64(f));
        return out;
    }
    // The private run folders below the root.
    std::vector<fs::path> run_folders() const {
        // Lists everything directly below the root in no particular order. A log or script copy
        // placed there would be counted as well, so tests that count folders must keep other files
        // out.
        std::vector<fs::path> v;
        for (auto& e : fs::directory_iterator(root)) v.push_back(e.path());
        return v;
    }

    fs::path root;
    ExternalStitcherConfig cfg;
};

Frame decode_result(const StitchResult& r) {
    auto bytes = base64_decode(r.png);
    EXPECT_TRUE(bytes);
    auto f = decode_png(*bytes);
    EXPECT_TRUE(f) << f.error_text();
    return f ? *f : Frame{};
}

TEST_F(Bridge, StitchesLikeTheTruthAndWritesNumberedFiles) {
    Shots s = shots();
    auto r = python_stitch_captured(s.frames, 60000, cfg);
    ASSERT_TRUE(r) << r.error_text();
    EXPECT_EQ(r->mime, "image/png");
    EXPECT_EQ(r->frames, 3u);
    EXPECT_EQ(r->slices, 1u);
    EXPECT_EQ(r->debug, "standin files=3 max_height=60000");
    Frame got = decode_result(*r);
    Frame want = s.scene.expected();
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    EXPECT_TRUE(got.bgra == want.bgra);

    auto runs = run_folders();
    ASSERT_EQ(runs.size(), 1u);
    struct stat st{};
    ASSERT_EQ(stat(runs[0].c_str(), &st), 0);
    // The mask removes the file type bits and leaves the permissions: full access for the owner
    // and none for anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "private folder";
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(runs[0] / kFramesFolderName)) names.push_back(e.path().filename().string());
    // Directory iteration has no guaranteed order, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"frame_0000.png", "frame_0001.png", "frame_0002.png"}));
    EXPECT_TRUE(fs::exists(runs[0] / kOutputFileName));
}

TEST_F(Bridge, NextRunRemovesThePreviousFolderAndNeverReturnsItsOutput) {
    Shots s = shots();
    ASSERT_TRUE(python_stitch_captured(s.frames, 60000, cfg));
    const fs::path first = run_folders().at(0);
    // In this mode the script ends without an error but leaves no image. If the first run's output
    // were still in reach, the second call would wrongly succeed.
    mode("nooutput");
    auto r = python_stitch_b64(s.texts, 60000, cfg);
    ASSERT_FALSE(r) << "an earlier run's image was taken for this one's";
    EXPECT_EQ(r.error_text().rfind("读拼接结果文件失败: ", 0), 0u) << r.error_text();
    EXPECT_FALSE(fs::exists(first));
    // The old folder is gone and the new one remains, so the count stays at one. A run's files
    // therefore last only until the next run starts.
    EXPECT_EQ(run_folders().size(), 1u);
}

struct ModeCase {
    const char* name;
    const char* mode;
    const char* want_error;  // nullptr: success
    uint64_t want_width;     // on success
    const char* want_mime;
};

TEST_F(Bridge, StandinModes) {
    // The last two rows show that a poor summary does not discard the picture: a bare number or a
    // fractional width leaves the width at 0, yet the call succeeds and still returns the image
    // with its type.
    const ModeCase cases[] = {
        {"plain", "", nullptr, 200, "image/png"},
        {"fails_with_stderr", "fail", "python 拼接非零退出: boom", 0, nullptr},
        {"exit0_without_json", "nojson", "python 未输出 JSON 摘要", 0, nullptr},
        {"jpeg_output", "jpeg", nullptr, 200, "image/jpeg"},
        {"summary_then_blank_and_text", "trailing", nullptr, 200, "image/png"},
        {"bare_number_last", "number", nullptr, 0, "image/png"},
        {"fraction_width", "badwidth", nullptr, 0, "image/png"},
    };
    Shots s = shots(2);
    for (const auto& c : cases) {
        mode(c.mode);
        auto r = python_stitch_b64(s.texts, 5000, cfg);
        // Rows that expect an error stop here, since the result then holds no value to read; their
        // width and type columns are unused.
        if (!test::gives_value(r, c.want_error, c.name)) continue;
        EXPECT_EQ(r->width, c.want_width) << c.name;
        EXPECT_EQ(r->mime, c.want_mime) << c.name;
        if (std::string(c.mode) == "number") EXPECT_EQ(r->debug, "") << c.name;
        if (std::string(c.mode) == "badwidth") EXPECT_EQ(r->approx, 0u) << c.name;
    }
}

TEST_F(Bridge, LocatingAndStartingFailures) {
    Shots s = shots(2);
    struct Case {
        const char* name;
        std::vector<std::string> scripts;
        std::vector<std::string> interpreters;
        // Each row breaks just one of the two searches and leaves the other able to succeed, so
        // the error text shows which one failed.
        const char* want;
    } cases[] = {
        {"no_script", {"/nonexistent/a.py", "/nonexistent/b.py"}, {"python3"}, "找不到 longshot_stitch.py（请确认脚本随源码一同存在）"},
        {"no_interpreter", {kStandin}, {"hv-no-such-python", "hv-no-such-py"}, "未找到 python 解释器（python/python3）"},
    };
    for (const auto& c : cases) {
        cfg.scripts = c.scripts;
        cfg.interpreters = c.interpreters;
        auto r = python_stitch_b64(s.texts, 60000, cfg);
        ASSERT_FALSE(r) << c.name;
        EXPECT_EQ(r.error_text(), c.want) << c.name;
        // The frames were written before the search.
        ASSERT_FALSE(run_folders().empty()) << c.name;
        // With two frames, frame_0001.png is the last one, so its presence shows that writing had
        // finished before the search failed.
        EXPECT_TRUE(fs::exists(run_folders().back() / kFramesFolderName / "frame_0001.png")) << c.name;
    }
}

TEST_F(Bridge, FirstExistingScriptWins) {
    const fs::path beside = root / "beside.py";
    fs::copy_file(kStandin, beside);
    // The missing path comes first and the original script last, so the search has to skip one
    // entry and stop at the second.
    cfg.scripts = std::vector<std::string>{"/nonexistent/x.py", beside.string(), kStandin};
    mode("fail");
    // Both copies fail the same way; the one run is the first that exists.
    auto r = python_stitch_b64(shots(2).texts, 60000, cfg);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error_text(), "python 拼接非零退出: boom");
    EXPECT_EQ(default_script_candidates("/opt/hv")[0], "/opt/hv/longshot_stitch.py");
    // The parent folder is the second choice, and its path keeps the ".." part instead of being
    // normalised.
    EXPECT_EQ(default_script_candidates("/opt/hv")[1], "/opt/hv/../longshot_stitch.py");
}

TEST_F(Bridge, OverrunIsKilledWithinTheLimit) {
    mode("hang");
    // The limit also appears in the error text, converted to seconds: 600 ms becomes 0.6.
    cfg.run_limit = std::chrono::milliseconds(600);
    const auto t0 = std::chrono::steady_clock::now();
    auto r = python_stitch_b64(shots(2).texts, 60000, cfg);
    const auto took = std::chrono::steady_clock::now() - t0;
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error_text(), "python 拼接超时（0.6 秒未结束），已终止");
    // The bound is far above 0.6 s so that a slow machine does not fail the test; it only shows
    // that the call does not wait for the hanging script.
    EXPECT_LT(took, std::chrono::seconds(20));

    // Calls the process runner directly to get the child's pid, which the stitcher does not
    // return. The hang switch is still set, so this child overruns its 300 ms too.
    auto o = platform::run_child({"python3", kStandin, "/nonexistent", "/nonexistent", "1"}, std::chrono::milliseconds(300));
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->timed_out);
    // Signal 0 sends nothing and only asks whether the process exists. A killed child that nobody
    // has waited for would still be found, so ESRCH shows that it was reaped as well.
    EXPECT_EQ(kill(o->pid, 0), -1);
    EXPECT_EQ(errno, ESRCH) << "the overrunning child still exists";
}

TEST_F(Bridge, Base64FramesCheckedInOrder) {
    Shots s = shots(3);
    // The exclamation mark is outside the base64 alphabet. The error counts frames from 1, so
    // index 1 is reported as frame 2, while file names count from 0.
    s.texts[1] = "ab!d";
    auto r = python_stitch_b64(s.texts, 60000, cfg);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error_text().rfind("第 2 帧 base64 解码失败: ", 0), 0u) << r.error_text();
    const fs::path frames = run_folders().at(0) / kFramesFolderName;
    // Frame 0 is on disk although frame 1 is invalid: each text is decoded and written before the
    // next is looked at, so a failure leaves the earlier files behind.
    EXPECT_TRUE(fs::exists(frames / "frame_0000.png"));
    EXPECT_FALSE(fs::exists(frames / "frame_0001.png"));
    EXPECT_EQ(python_stitch_b64({}, 60000, cfg).error_text(), "没有可拼接的帧");
}

TEST(SummaryLine, LastWholeJsonValueCounts) {
    struct Case {
        const char* name;
        const char* out;
        // A line counts only if all of it is one JSON value, of whatever kind, and the last such
        // line wins. So 100 replaces an earlier object, while plain text after the object does
        // not.
        const char* want;  // dump of the kept value, nullptr: none
    } cases[] = {
        {"progress_then_object", "step 1\nstep 2\n{\"frames\":5}\n", "{\"frames\":5}"},
        {"crlf_and_blank_after", "{\"a\":1}\r\n\r\n", "{\"a\":1}"},
        {"text_after_summary", "{\"a\":1}\nnot json\n", "{\"a\":1}"},
        {"number_replaces_object", "{\"a\":1}\n100\n", "100"},
        {"last_line_without_feed", "x\n[1,2]", "[1,2]"},
        {"surrounding_json_space", " \t{\"a\":2} \n", "{\"a\":2}"},
        {"garbage_after_value", "{\"a\":1} x\n", nullptr},
        {"nothing", "hello\n\n", nullptr},
    };
    for (const auto& c : cases) {
        auto v = summary_line(c.out);
        if (!c.want) {
            EXPECT_FALSE(v) << c.name;
            continue;
        }
        ASSERT_TRUE(v) << c.name;
        EXPECT_EQ(v->dump(), c.want) << c.name;
    }
}

TEST(SummaryLine, FieldsTakeOnlyNonNegativeIntegers) {
    auto j = nlohmann::json::parse(
        R"({"frames":5,"width":800.0,"height":-1,"raw_height":4100,"slices":"1","approx":1e3,"skipped":1,"debug":"d","x":1})");
    StitchResult r = result_from_summary(j, {0xFF, 0xD8, 0xFF, 0x00});
    EXPECT_EQ(r.frames, 5u);
    EXPECT_EQ(r.width, 0u);
    EXPECT_EQ(r.height, 0u);
    EXPECT_EQ(r.raw_height, 4100u);
    EXPECT_EQ(r.slices, 0u);
    EXPECT_EQ(r.approx, 0u);
    EXPECT_EQ(r.skipped, 1u);
    EXPECT_EQ(r.debug, "d");
    EXPECT_EQ(r.mime, "image/jpeg");
    // Three bytes, FF D8 FF, are needed to recognise a JPEG; with two the type falls back to PNG.
    EXPECT_EQ(result_from_summary(j, {0xFF, 0xD8}).mime, "image/png");
    EXPECT_EQ(result_from_summary(nlohmann::json(100), {}).frames, 0u);
    EXPECT_EQ(frame_file_name(10), "frame_0010.png");
    // Four digits are a minimum width, so larger numbers grow instead of being cut. Plain name
    // sorting matches frame order only up to 9999.
    EXPECT_EQ(frame_file_name(12345), "frame_12345.png");
    // The lone FF byte gives one replacement character, and the cut-off three-byte sequence E4 B8
    // gives one for both its bytes, so two appear in total.
    EXPECT_EQ(utf8_lossy("ok\xff\xe4\xb8"), "ok\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(utf8_lossy("中"), "中");
}

// The stitching command: the stand-in first, the built-in stitcher as fallback.
TEST_F(Bridge, StitchCommandFallsBackWithTheReason) {
    Shots s = shots(3);
    const StitchLog log(root);
    struct Case {
        const char* name;
        std::vector<std::string> scripts;
        std::optional<uint64_t> max_height;
        const char* want_stitcher;
        const char* want_debug;  // for the stand-in
    } cases[] = {
        {"script_present", {kStandin}, std::nullopt, "python", "standin files=3 max_height=60000"},
        {"height_zero_passes_unclamped", {kStandin}, 0, "python", "standin files=3 max_height=0"},
        {"no_script", {"/nonexistent.py"}, std::nullopt,
         "native(回退: 找不到 longshot_stitch.py（请确认脚本随源码一同存在）)", nullptr},
    };
    for (const auto& c : cases) {
        cfg.scripts = c.scripts;
        auto r = stitch_frames_command(s.texts, c.max_height, 40, cfg, log);
        ASSERT_TRUE(r) << c.name << ": " << r.error_text();
        EXPECT_EQ((*r)["stitcher"], c.want_stitcher) << c.name;
        // The reply has the same 11 keys whichever stitcher produced it, so a caller need not tell
        // the two apart to read it.
        EXPECT_EQ(r->size(), 11u) << c.name;
        if (c.want_debug) EXPECT_EQ((*r)["debug"], c.want_debug) << c.name;
        else {
            EXPECT_EQ((*r)["slices"], 1) << c.name;
            EXPECT_EQ((*r)["raw_height"], (*r)["height"]) << c.name;
        }
    }
    // The fallback's picture is the truth too.
    cfg.scripts = std::vector<std::string>{"/nonexistent.py"};
    // The comparison with the truth uses the script-less setup on purpose, so the picture can only
    // come from the built-in stitcher.
    auto r = stitch_frames_command(s.texts, std::nullopt, std::nullopt, cfg, log);
    ASSERT_TRUE(r);
    auto bytes = base64_decode((*r)["png"].get<std::string>());
    auto f = decode_png(*bytes);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->bgra == s.scene.expected().bgra);
}

TEST_F(Bridge, StitchCommandFailures) {
    const StitchLog log(root);
    EXPECT_EQ(stitch_frames_command({}, std::nullopt, std::nullopt, cfg, log).error_text(), "没有可拼接的帧");
    Shots s = shots(2);
    // The prefix of a data URL is not stripped; its colon is not a base64 character, so decoding
    // fails. The text carries no frame number, unlike the one from python_stitch_b64.
    s.texts[0] = "data:image/png;base64," + s.texts[0];
    auto r = stitch_frames_command(s.texts, std::nullopt, std::nullopt, cfg, log);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error_text().rfind("base64 解码失败: ", 0), 0u) << r.error_text();
}

}  // namespace
}  // namespace hv::longshot
