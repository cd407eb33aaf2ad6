/*
 * Checks the commands that capture a screen region, recognise its text and run the pick window,
 * mostly by calling their bodies directly. Screen, recogniser, encoder, clock and thread start are
 * replaced by closures that write to a shared record, so a test compares both the answer and what
 * was asked on the way. Delayed work is stored and run by the test itself, which keeps the timing
 * steps exact. The last test goes through a command table with a real work lane, to show on which
 * thread the answer arrives.
 */
#include "lib/commands/ocr.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "lib/work_lane.h"

#include "../support/fake_app_host.h"

namespace hv::cmd {
namespace {

using test::FakeAppHost;

// Fakes of the screen and the channels, recording what was asked.
struct Fakes {
    std::vector<std::string> captured;   // "x,y,w,h"
    std::vector<std::pair<uint32_t, uint32_t>> recognised;  // sizes handed to OCR
    std::vector<std::string> requests;   // "endpoint|prefer"
    std::vector<uint32_t> resized_to;
    std::vector<int64_t> slept_ms;
    std::vector<std::function<void()>> threads;  // started, run by the test
    // When set, the matching fake fails with this text. They are read at call time, so a test may
    // set them before or after deps().
    std::optional<std::string> capture_error, ocr_error;

    // The closures hold this, so the Fakes object must stay in place and outlive the deps and any
    // stored thread function.
    OcrCommandDeps deps() {
        OcrCommandDeps d;
        d.capture = [this](const Region& r) -> Result<Frame> {
            const auto [x, y, w, h] = r;
            // Recorded before the failure checks, so an empty captured list proves that the screen
            // was not asked at all.
            captured.push_back(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h));
            if (capture_error) return Error{*capture_error};
            if (w <= 0 || h <= 0) return Error{"截图区域尺寸为 0"};
            // Four bytes a pixel. The size_t cast comes first so that the whole product is
            // computed in the wide type.
            return Frame{uint32_t(w), uint32_t(h), std::vector<uint8_t>(size_t(w) * h * 4, 200)};
        };
        d.recognise = [this](const Frame& f, std::string_view ep, std::string_view prefer) -> Result<OcrOutcome> {
            recognised.emplace_back(f.width, f.height);
            // The bar keeps an empty endpoint and an empty preference visible: "|" means both were
            // empty.
            requests.push_back(std::string(ep) + "|" + std::string(prefer));
            if (ocr_error) return Error{*ocr_error};
            return OcrOutcome{"甲\n乙", {"甲", "乙"}, "system"};
        };
        d.png_b64 = [](const Frame& f) -> Result<std::string> {
            // The picture is encoded as its size, so a test can read from the answer which frame
            // was sent, for example "png:900x200".
            return "png:" + std::to_string(f.width) + "x" + std::to_string(f.height);
        };
        d.resize_to_width = [this](const Frame& f, uint32_t w) {
            resized_to.push_back(w);
            // The height keeps the proportion, multiplied in 64 bits and rounded down: 500 x 100
            // at width 1600 gives 100 * 1600 / 500 = 320.
            uint32_t h = uint32_t(uint64_t(f.height) * w / f.width);
            return Frame{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
        };
        d.sleep = [this](std::chrono::milliseconds ms) { slept_ms.push_back(ms.count()); };
        // Nothing is started here. The function is stored and reported as started, and the test
        // decides when it runs.
        d.start_thread = [this](std::function<void()> fn) {
            threads.push_back(std::move(fn));
            return true;
        };
        return d;
    }
};

// One row of the capture table. A string in want stands for an error text, and want_ocr_w is then
// not looked at.
struct RegionCase {
    std::string name;
    CaptureRegionArgs args;
    std::optional<std::string> ocr_error;
    json want;  // whole answer, or the error text as a string
    uint32_t want_ocr_w;
};

class CaptureRegion : public testing::TestWithParam<RegionCase> {};

TEST_P(CaptureRegion, PicksPictureAndAnswers) {
    const auto& c = GetParam();
    Fakes f;
    f.ocr_error = c.ocr_error;
    auto r = capture_region_ocr(c.args, f.deps());
    // A successful answer is an object, so a string can mark the failing rows without a further
    // field.
    if (c.want.is_string()) {
        ASSERT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.error_text(), c.want.get<std::string>()) << c.name;
        return;
    }
    ASSERT_TRUE(r.ok()) << c.name << ": " << r.error_text();
    EXPECT_EQ(*r, c.want) << c.name;
    // Exactly one recognition, with the width that the answer reports as size: the prepared
    // picture goes to the recogniser, not the raw capture.
    ASSERT_EQ(f.recognised.size(), 1u);
    EXPECT_EQ(f.recognised[0].first, c.want_ocr_w) << c.name;
}

const json kLines = json::array({"甲", "乙"});

// In the first row both sides grow by 1.4: 460 to 644 and 10 to 14. With preparation switched off,
// a width of 1600 turns 500 x 100 into 1600 x 320, and a width of 0 leaves the picture alone.
// raw_size stays the captured size throughout. The last two rows expect the capture and
// recognition errors word for word.
INSTANTIATE_TEST_SUITE_P(
    Table, CaptureRegion,
    testing::Values(
        // 460 wide, text assumed 20 px: prepared to 644 x 14
        RegionCase{"enhance_default_prepares", {0, 0, 460, 10, "", 1600, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                   std::nullopt, json{{"text", "甲\n乙"}, {"lines", kLines}, {"via", "system"}, {"size", {644, 14}}, {"raw_size", {460, 10}}}, 644},
        RegionCase{"enhance_off_resizes_to_ocr_width", {0, 0, 500, 100, "", 1600, std::nullopt, false, std::nullopt, std::nullopt},
                   std::nullopt, json{{"text", "甲\n乙"}, {"lines", kLines}, {"via", "system"}, {"size", {1600, 320}}, {"raw_size", {500, 100}}}, 1600},
        RegionCase{"enhance_off_width_zero_unchanged", {0, 0, 500, 100, "", 0, std::nullopt, false, std::nullopt, std::nullopt},
                   std::nullopt, json{{"text", "甲\n乙"}, {"lines", kLines}, {"via", "system"}, {"size", {500, 100}}, {"raw_size", {500, 100}}}, 500},
        RegionCase{"empty_region_capture_error", {0, 0, 0, 100, "", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                   std::nullopt, json("截图区域尺寸为 0"), 0},
        RegionCase{"ocr_error_unchanged", {0, 0, 50, 50, "", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                   "system 通道不可用：x；http 通道不可用：y；external 通道返回空文本",
                   json("system 通道不可用：x；http 通道不可用：y；external 通道返回空文本"), 50}),
    [](const auto& info) { return info.param.name; });

TEST(CaptureRegion, HandsEndpointAndPreferOn) {
    Fakes f;
    (void)capture_region_ocr({1, 2, 30, 40, " http://s ", std::nullopt, "http", std::nullopt, std::nullopt, std::nullopt}, f.deps());
    (void)capture_region_ocr({1, 2, 30, 40, "", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, f.deps());
    // The endpoint is passed on with its blanks untrimmed, and an absent preference arrives as an
    // empty string.
    EXPECT_EQ(f.requests, (std::vector<std::string>{" http://s |http", "|"}));
    EXPECT_EQ(f.captured[0], "1,2,30,40");
}

// An empty region is refused before the capture, with a text of its own that differs from the one
// the fake screen would give. Otherwise the picture is recognised at its captured size, and the
// answer has no raw_size.
TEST(PickOcr, SizesAndErrors) {
    Fakes f;
    auto zero = pick_region_ocr({0, 0, 0, 10, "", std::nullopt}, f.deps());
    EXPECT_EQ(zero.error_text(), "选区尺寸为 0");
    EXPECT_TRUE(f.captured.empty()) << "nothing captured for an empty region";
    auto ok = pick_region_ocr({5, 6, 70, 80, "e", "http"}, f.deps());
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(*ok, (json{{"text", "甲\n乙"}, {"lines", kLines}, {"via", "system"}, {"size", {70, 80}}}));
    EXPECT_EQ(f.recognised.back(), std::make_pair(70u, 80u)) << "recognised as captured";
    EXPECT_EQ(f.requests.back(), "e|http");
}

// A side below 8 is answered with an empty string, which is a success and not an error; 8 x 8 is
// the first size captured. Pictures wider than 900 are scaled down to that width, so 1800 x 400
// becomes 900 x 200, while 900 itself is left unchanged.
TEST(PickPreview, SmallEmptyWideScaled) {
    struct Case { std::string name; RegionArgs a; json want; };
    for (const auto& c : std::vector<Case>{{"w7_empty", {0, 0, 7, 100}, json("")},
                                           {"h7_empty", {0, 0, 100, 7}, json("")},
                                           {"8x8_captured", {0, 0, 8, 8}, json("png:8x8")},
                                           {"1800_scaled_to_900", {0, 0, 1800, 400}, json("png:900x200")},
                                           {"900_unchanged", {0, 0, 900, 400}, json("png:900x400")}}) {
        Fakes f;
        auto r = pick_preview(c.a, f.deps());
        ASSERT_TRUE(r.ok()) << c.name;
        EXPECT_EQ(*r, c.want) << c.name;
    }
    Fakes f;
    f.capture_error = "取桌面 DC 失败";
    EXPECT_EQ(pick_preview({0, 0, 10, 10}, f.deps()).error_text(), "取桌面 DC 失败");
}

// Members are initialised in declaration order, so app and state have to stand before ctx, which
// is built from them.
struct PickWindow : testing::Test {
    FakeAppHost app;
    SnapshotState state;
    CommandContext ctx{app, "main", state};
    Fakes f;
};

TEST_F(PickWindow, OpenBuildsPlacesAndRevealsLater) {
    app.add_window("main");
    // The work area is 40 shorter than the monitor, 1040 against 1080, so the expected y shows
    // which of the two heights the placement uses.
    app.primary = MonitorInfo{"m", 0, 0, 1920, 1080, 0, 0, 1920, 1040, 1.0};
    auto r = pick_open(ctx, f.deps());
    ASSERT_TRUE(r.ok()) << r.error_text();
    EXPECT_EQ(*r, json(nullptr));
    ASSERT_EQ(app.created.size(), 1u);
    const WindowOptions& o = app.created[0];
    EXPECT_EQ(o.label, "wx_pick");
    EXPECT_EQ(o.url, "index.html?win=snapshot");
    EXPECT_EQ(o.title, "区域订单识别");
    EXPECT_EQ(o.width, 460);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.min_width, 120);
    EXPECT_TRUE(o.always_on_top && o.skip_taskbar && o.resizable && o.decorations && o.visible);
    auto w = app.windows["wx_pick"];
    // right of the work area: x = 1920 - 460 - 24, y = max((1040-600)/2 - 62, 24)
    EXPECT_EQ(w->pos.x, 1436);
    // (1040 - 600) / 2 is 220, less 62 is 158, which is above the lower limit of 24. The full
    // monitor height would have given 178.
    EXPECT_EQ(w->pos.y, 158);
    EXPECT_TRUE(w->on_top && w->visible && w->focused);
    EXPECT_TRUE(f.slept_ms.empty()) << "no old window, no wait";
    ASSERT_EQ(f.threads.size(), 1u);
    // Forgets the calls made while opening, so that the list below holds only what the delayed
    // function does.
    w->calls.clear();
    // Run by hand on this thread: it first asks for the 350 ms wait, which the fake merely
    // records, then shows and focuses the window again.
    f.threads[0]();
    EXPECT_EQ(f.slept_ms, (std::vector<int64_t>{350}));
    EXPECT_EQ(w->calls, (std::vector<std::string>{"show", "set_focus"}));
}

// A window with the same label is closed first, followed by a 150 ms wait before the new one is
// created. The label alone could not show the exchange, so the two window handles are compared as
// well.
TEST_F(PickWindow, OpenReplacesOldWindow) {
    auto old = app.add_window("wx_pick");
    ASSERT_TRUE(pick_open(ctx, f.deps()).ok());
    EXPECT_TRUE(old->closed);
    EXPECT_EQ(f.slept_ms, (std::vector<int64_t>{150}));
    EXPECT_EQ(app.window_labels(), (std::vector<std::string>{"wx_pick"}));
    EXPECT_NE(app.windows["wx_pick"], old);
}

// The failure is reported twice with the same text, as the command's error and as an event to the
// main window. No reveal is scheduled, since there is no window to show.
TEST_F(PickWindow, OpenFailureTellsMain) {
    app.create_fails = true;
    auto r = pick_open(ctx, f.deps());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error_text(), "创建工具窗口失败: fake create failure");
    ASSERT_EQ(app.events.size(), 1u);
    EXPECT_EQ(app.events[0].target, "main");
    EXPECT_EQ(app.events[0].event, "wx-pick-error");
    EXPECT_EQ(app.events[0].payload, json(r.error_text()));
    EXPECT_TRUE(f.threads.empty());
}

// A missing window is no error: both commands answer null. The second half repeats them with a
// hidden window, to show that they act when there is one.
TEST_F(PickWindow, ShowCloseWithoutWindowDoNothing) {
    EXPECT_EQ(*pick_show(ctx), json(nullptr));
    EXPECT_EQ(*pick_close(ctx), json(nullptr));
    auto w = app.add_window("wx_pick");
    w->visible = false;
    (void)pick_show(ctx);
    EXPECT_EQ(w->calls, (std::vector<std::string>{"show", "set_focus"}));
    (void)pick_close(ctx);
    EXPECT_TRUE(w->closed);
}

// The region is forwarded as given, a negative x included, and the pick window is closed
// afterwards.
TEST_F(PickWindow, SubmitSendsRegionToMainOnly) {
    auto w = app.add_window("wx_pick");
    EXPECT_EQ(*pick_submit({-20, 5, 300, 200}, ctx), json(nullptr));
    ASSERT_EQ(app.events.size(), 1u);
    EXPECT_EQ(app.events[0].target, "main");
    EXPECT_EQ(app.events[0].event, "wx-pick-region");
    EXPECT_EQ(app.events[0].payload, (json{{"x", -20}, {"y", 5}, {"w", 300}, {"h", 200}}));
    EXPECT_TRUE(w->closed);
}

// The answer crosses threads through a promise, together with the id of the thread that gave it.
// That id must differ from the caller's, because recognition on the calling thread would block the
// event loop. The wait is limited to ten seconds, so a lost answer fails the test and does not
// hang it.
TEST_F(PickWindow, TableBindsEveryCommandAndRecognisesOffTheEventLoop) {
    WorkLane lane;
    CommandTable t;
    register_ocr_with(t, f.deps(), lane);
    for (const char* n : {"wx_capture_region", "wx_pick_ocr", "wx_pick_open", "wx_pick_show", "wx_pick_close",
                          "wx_pick_preview", "wx_pick_submit"})
        EXPECT_TRUE(t.has(n)) << n;
    std::promise<std::pair<Result<json>, std::thread::id>> got;
    ASSERT_TRUE(t.dispatch("wx_pick_ocr", json{{"x", 1}, {"y", 2}, {"w", 3}, {"h", 4}, {"ocrEndpoint", ""}}, ctx,
                           [&](Result<json> r) { got.set_value({std::move(r), std::this_thread::get_id()}); }));
    auto fut = got.get_future();
    ASSERT_EQ(fut.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    auto [r, answered_on] = fut.get();
    ASSERT_TRUE(r.ok()) << r.error_text();
    EXPECT_EQ((*r)["size"], json::array({3, 4}));
    EXPECT_NE(answered_on, std::this_thread::get_id());
}

}  // namespace
}  // namespace hv::cmd
