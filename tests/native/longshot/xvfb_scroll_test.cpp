// The long screenshot end to end under X: a private Xvfb per scenario with the
// scroll test window, the real capture (X11), the real wheel and cursor (XTest),
// the scroll step, and stitching by the capture driver (the body of the native
// long-screenshot command) or by the page's road (scroll step + capture + the
// stitching command), with the stand-in script and without it. The long image is
// compared pixel for pixel with the window's ground truth at the offset where the
// capture ended. Each scenario starts its own processes and ends them by id, so
// ctest runs the scenarios in parallel.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../support/xtest_keys.h"
#include "../support/xvfb.h"
#include "lib/esc_hook.h"
#include "longshot/long_shot.h"
#include "longshot/scroll.h"
#include "longshot/shift_measure.h"
#include "longshot/stitch_command.h"
#include "platform/key_hook.h"
#include "platform/screen_source.h"
#include "platform/wheel.h"
#include "scroll_window_scene.h"
#include "win_cap/base64.h"
#include "win_cap/capture.h"
#include "win_cap/png_decode.h"
#include "win_cap/png_encode.h"

namespace hv::longshot {
namespace {
namespace fs = std::filesystem;

// Both paths come from macros set by the build. The script is handed over when a scenario sets
// script; the window program is the one each scenario scrolls, and when it has not been built the
// scenarios skip instead of failing.
const std::string kStandin = std::string(HV_SOURCE_DIR) + "/tests/native/longshot/longshot_stitch.py";
const std::string kWindow = std::string(HV_BINARY_DIR) + "/hv_scroll_window";
// Used twice, to place the window and as the corner of each captured region. If the two drifted
// apart, the capture would include desktop around the window and no longer match the truth.
constexpr int kWinX = 200, kWinY = 100;

enum class Road { LongShot, Page };

// The list at the end fills this by position, so a field added in the middle shifts the values
// after it. {"long_shot_builtin_smooth", Road::LongShot, false, true, 0, 0, 53} reads as no
// script, smooth, no title, no bar, notch 53.
struct Scenario {
    const char* name;
    Road road;
    bool script;
    bool smooth = false;
    uint32_t title = 0, bar = 0, notch = 60;
    bool esc = false;  // press Esc during the run
    uint32_t tail = 0;  // plain background rows ending the chat
};

// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the struct's bytes.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class XvfbScroll : public ::testing::TestWithParam<Scenario> {
protected:
    // GoogleTest runs TearDown even after a skip or a failed assertion here, so each early exit
    // has to leave the members in a state TearDown can handle.
    void SetUp() override {
        const Scenario& s = GetParam();
        if (!fs::exists(kWindow)) GTEST_SKIP() << "no " << kWindow;
        xvfb.emplace(1280, 1024);
        if (xvfb->display().empty()) GTEST_SKIP() << "Xvfb did not start";
        std::string t = (fs::temp_directory_path() / "hv_xvfb_scroll_XXXXXX").string();
        ASSERT_TRUE(mkdtemp(t.data()));
        dir = t;
        state = (dir / "state").string();

        // One spec yields both the scene the truth is cut from and the window's arguments. A
        // setting given to one side alone would make the comparison fail on a correct image.
        spec.title = s.title, spec.bar = s.bar, spec.notch = s.notch, spec.tail = s.tail;
        scene = test::scroll_window_scene(spec);
        std::vector<std::string> argv{kWindow, "--x", std::to_string(kWinX), "--y", std::to_string(kWinY), "--state", state};
        for (auto& a : spec.args()) argv.push_back(a);
        if (s.smooth) argv.push_back("--smooth");
        ASSERT_TRUE(window.start(argv, {"DISPLAY=" + xvfb->display()}));
        // Capturing before the window has drawn would take the bare desktop as the first frame, so
        // nothing goes on until the state file says ready.
        ASSERT_TRUE(test::wait_until([&] { return test::read_state(state)["ready"] == 1; })) << "the window never drew";

        screen = platform::open_x11_screen(xvfb->display().c_str());
        input = platform::open_x11_input(xvfb->display().c_str());
        // The globals get plain pointers while the fixture keeps ownership, hence the nulls in
        // TearDown before these objects die.
        set_screen_source(screen.get());
        platform::set_desktop_input(input.get());
        // This state belongs to the process, not the fixture. When one process runs several
        // scenarios, what an earlier window left behind must not steer the next.
        notch_px_x100().store(0);
        forget_fixed_bars();
        store_last_frame(std::nullopt);

        cfg.temp_root = dir;
        // Nothing creates absent.py in the fresh folder, so without the script the external
        // stitcher cannot run and the built-in one has to take over.
        cfg.scripts = std::vector<std::string>{s.script ? kStandin : (dir / "absent.py").string()};
        cfg.interpreters = {"python3"};
    }
    void TearDown() override {
        set_screen_source(nullptr);
        platform::set_desktop_input(nullptr);
        window.stop();
        xvfb.reset();
        std::error_code ec;
        // dir is still empty when SetUp left before mkdtemp.
        if (!dir.empty()) fs::remove_all(dir, ec);
    }

    int32_t w() const { return int32_t(spec.width); }
    // The region spans the bars as well as the scrolling view: title 40 and bar 60 make it 100
    // rows higher than the view.
    int32_t h() const { return int32_t(spec.title + spec.view + spec.bar); }

    // The truth depends on the window's offset at the moment of this call, so call it after the
    // last scroll has settled. A failed ASSERT leaves this helper, not the test that called it.
    void expect_truth(const std::string& png_b64, const char* what) {
        auto bytes = base64_decode(png_b64);
        ASSERT_TRUE(bytes) << what;
        auto got = decode_png(*bytes);
        ASSERT_TRUE(got) << what << ": " << got.error_text();
        const uint32_t offset = uint32_t(test::read_state(state)["offset"]);
        Frame want = test::scroll_window_truth(scene, spec, offset);
        ASSERT_EQ(got->width, want.width) << what;
        ASSERT_EQ(got->height, want.height) << what << " (window offset " << offset << ")";
        // Finds the first differing byte so that a failure can name its row: with rows of 1200
        // bytes, byte 2500 lies in row 2. Reaching the end means the pictures are equal.
        size_t first_bad = 0;
        while (first_bad < want.bgra.size() && got->bgra[first_bad] == want.bgra[first_bad]) ++first_bad;
        EXPECT_EQ(first_bad, want.bgra.size()) << what << ": first differing row " << first_bad / want.stride();
    }

    std::optional<test::Xvfb> xvfb;
    test::Process window;
    fs::path dir;
    std::string state;
    test::ScrollWindowSpec spec;
    corpus::Scene scene;
    std::unique_ptr<platform::ScreenSource> screen;
    std::unique_ptr<platform::DesktopInput> input;
    ExternalStitcherConfig cfg;
};

TEST_P(XvfbScroll, LongImageMatchesTheGroundTruth) {
    const Scenario& s = GetParam();
    const StitchLog log(dir);
    if (s.road == Road::LongShot) {
        // Guards progress, which the hook appends to while the presser thread reads its size.
        // After the join below it is read without the lock.
        std::mutex mu;
        std::vector<uint64_t> progress;
        LongShotHooks hooks;
        hooks.external = cfg;
        hooks.log = &log;
        hooks.progress = [&](uint64_t frames, uint64_t) {
            std::lock_guard l(mu);
            progress.push_back(frames);
        };
        std::unique_ptr<platform::EscWatch> watch;
        std::thread watcher, presser;
        // The count runs on across the process, so a stop is any change from this value; presses
        // from before the run do not count.
        const uint64_t esc_at_start = esc_press_count();
        if (s.esc) {
            // Asserted before either thread starts: returning from the test with a joinable
            // std::thread would terminate the process.
            auto opened = platform::open_esc_watch(xvfb->display().c_str());
            ASSERT_TRUE(opened) << opened.error_text();
            watch = std::move(opened).value();
            watcher = std::thread([&] { watch->run(on_esc_pressed); });
            hooks.stop_requested = [&] { return esc_press_count() != esc_at_start; };
            // Esc once the third frame is counted, while the run is under way.
            presser = std::thread([&] {
                // The wait's result is ignored: after 60 seconds Esc is pressed anyway, so the
                // join below cannot hang on a run that counts too few frames.
                test::wait_until([&] {
                    std::lock_guard l(mu);
                    return progress.size() >= 3;
                }, std::chrono::seconds(60));
                test::XTestKeys keys(xvfb->display());
                keys.tap(keys.keycode_of(platform::kKeysymEscape));
            });
        }
        auto r = capture_long_shot(Region{kWinX, kWinY, w(), h()}, long_shot_options(std::nullopt, std::nullopt, 60000), hooks);
        // Both threads are joined before the result is asserted, for a failed ASSERT returns at
        // once. The presser goes first so that the watch is still running when the key is tapped;
        // stop() then lets run() return.
        if (presser.joinable()) presser.join();
        if (watch) {
            watch->stop();
            watcher.join();
        }
        ASSERT_TRUE(r) << r.error_text();
        EXPECT_EQ(r->mime, "image/png");
        // The debug text shows which stitcher made the image. Without this check a script scenario
        // could pass on a silent fallback to the built-in one.
        if (s.script) EXPECT_EQ(r->debug.rfind("standin ", 0), 0u) << r->debug;
        else EXPECT_NE(r->debug.find("frame#1 "), std::string::npos) << r->debug;
        for (size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1], progress[i]);
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress[0], 1u);
        expect_truth(r->png, s.name);
        // The offset at which the last content row meets the bottom of the view: 2000 rows of
        // content in a view of 400 would give 1600.
        const long max_offset = long(scene.content.height - spec.view);
        if (s.esc) {
            EXPECT_LT(test::read_state(state)["offset"], max_offset) << "Esc did not stop the run";
            EXPECT_NE(r->debug.find("Esc"), std::string::npos) << r->debug;
            // The window handles the key in its own time, perhaps after the capture has returned,
            // so its count is polled.
            EXPECT_TRUE(test::wait_until([&] { return test::read_state(state)["escapes"] >= 1; }))
                << "the key did not reach the focused window";
        } else {
            EXPECT_EQ(test::read_state(state)["offset"], max_offset) << "the run stopped before the end";
        }
        return;
    }

    // The page's road: focus, a first frame, then scroll + capture until the
    // picture stops changing (where a user would press stop), then stitch.
    ASSERT_TRUE(focus_region(Region{kWinX, kWinY, w(), h()}));
    std::vector<std::string> texts;
    std::optional<Frame> last;
    // The bound ends the loop if the picture never settles; the offset check after stitching then
    // tells whether the end was reached.
    for (int pass = 0; pass < 40; ++pass) {
        if (pass > 0) {
            auto scrolled = scroll_step(Region{kWinX, kWinY, w(), h()}, 900);
            ASSERT_TRUE(scrolled) << scrolled.error_text();
            ASSERT_TRUE(*scrolled) << "the cursor left the region";
        }
        auto f = capture_region(Region{kWinX, kWinY, w(), h()});
        ASSERT_TRUE(f) << f.error_text();
        texts.push_back(*encode_png_b64(*f));
        // Compared before last is overwritten, and after the frame has joined texts. The stitcher
        // therefore also gets the closing duplicate, which must add no rows.
        const bool same = last && last->bgra == f->bgra;
        last = std::move(f).value();
        if (same) break;
    }
    auto r = stitch_frames_command(texts, 60000, 900, cfg, log);
    ASSERT_TRUE(r) << r.error_text();
    // The built-in stitcher's name carries the reason for the fallback after this prefix, so just
    // the start is compared.
    if (s.script) EXPECT_EQ((*r)["stitcher"], "python");
    else EXPECT_EQ((*r)["stitcher"].get<std::string>().rfind("native(回退: ", 0), 0u) << (*r)["stitcher"];
    EXPECT_EQ(test::read_state(state)["offset"], long(scene.content.height - spec.view));
    expect_truth((*r)["png"].get<std::string>(), s.name);
}

// GoogleTest needs unique names of letters, digits and underscores here. esc has an effect on the
// LongShot road alone, as the page's road never reads it.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, XvfbScroll,
    ::testing::Values(Scenario{"long_shot_builtin", Road::LongShot, false}, Scenario{"long_shot_script", Road::LongShot, true},
                      Scenario{"page_builtin", Road::Page, false}, Scenario{"page_script", Road::Page, true},
                      Scenario{"long_shot_builtin_smooth", Road::LongShot, false, true, 0, 0, 53},
                      Scenario{"long_shot_builtin_bars", Road::LongShot, false, false, 40, 60, 60},
                      Scenario{"long_shot_builtin_smooth_bars", Road::LongShot, false, true, 40, 60, 53},
                      Scenario{"page_builtin_smooth_bars", Road::Page, false, true, 40, 60, 53},
                      Scenario{"long_shot_script_smooth_bars", Road::LongShot, true, true, 40, 60, 53},
                      Scenario{"page_script_smooth_bars", Road::Page, true, true, 40, 60, 53},
                      Scenario{"long_shot_esc_stops_with_what_it_has", Road::LongShot, false, false, 0, 0, 60, true},
                      // The chat ends in 160 plain rows, reached by a last step shorter
                      // than the others.
                      Scenario{"page_builtin_smooth_flat_tail", Road::Page, false, true, 0, 0, 53, false, 160}),
    [](const ::testing::TestParamInfo<Scenario>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace hv::longshot
