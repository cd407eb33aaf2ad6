// The screen-capture and selection commands through the command table, with the
// fake shell and a fake screen: what each answers, what it emits and in which
// order it touches the windows.
#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "../support/fake_app_host.h"
#include "../support/fake_screen.h"
#include "../support/row_outcome.h"
#include "lib/commands/args.h"
#include "lib/commands/register_all.h"
#include "platform/screen_source.h"
#include "win_cap/base64.h"
#include "win_cap/capture.h"

namespace hv {
namespace {

using test::FakeAppHost;
using test::FakeScreen;

// Records, for each emitted event, whether "wx_mask" was still open at that moment.
class Host : public FakeAppHost {
public:
    std::vector<bool> mask_open_at_emit;
    // The window is looked up before the event is passed to the base class, so the entry shows the
    // state at the moment of emitting. Entries follow the order of the emit calls, which lets a
    // test prove that the event came before the close.
    void emit(std::string_view event, const nlohmann::json& payload) override {
        mask_open_at_emit.push_back(window(kMask) != nullptr);
        FakeAppHost::emit(event, payload);
    }
    static constexpr const char* kMask = "wx_mask";
};

// Binds only the screen-capture commands and puts a fake screen in place of the current source.
// Tests set host, screen and state, then go through call().
class ScreenCaptureCommands : public testing::Test {
protected:
    void SetUp() override {
        // An origin away from zero, so a command that forgets the desktop's offset gives visibly
        // different numbers.
        screen.desktop = platform::ScreenRect{-40, -10, 120, 60};
        cmd::register_screen_capture(table);
        prev = set_screen_source(&screen);
    }
    // The fake screen is a member of the fixture and dies with it, so the earlier source has to be
    // put back before that.
    void TearDown() override { set_screen_source(prev); }

    // Dispatches and blocks until the reply has come, whether from this thread or from a worker.
    // After ten seconds it gives "no answer", so a lost reply shows as a failed test.
    Result<json> call(const std::string& name, const json& args = json::object()) {
        CommandContext ctx{host, "main", state};
        // Some answer from a worker (wx_mask_prepare): wait for the answer.
        auto got = std::make_shared<std::promise<Result<json>>>();
        // The reply owns a share of the promise, so one that arrives after the time limit still
        // has a valid object to write to.
        EXPECT_TRUE(table.dispatch(name, args, ctx, [got](Result<json> r) { got->set_value(std::move(r)); })) << name;
        auto answer = got->get_future();
        if (answer.wait_for(std::chrono::seconds(10)) != std::future_status::ready) return Error{"no answer"};
        return answer.get();
    }

    CommandTable table;
    Host host;
    SnapshotState state;
    FakeScreen screen;
    platform::ScreenSource* prev = nullptr;
};

struct DecodedPng {
    uint32_t w = 0, h = 0;
    std::vector<uint8_t> rgba;
};

// Decodes base64 and then PNG with libpng's simplified reader, giving nullopt when either step
// fails. Alpha is always added, so four bytes a pixel can be assumed whatever the file's own
// format is.
std::optional<DecodedPng> decode_b64_png(const std::string& b64) {
    auto bytes = base64_decode(b64);
    if (!bytes) return std::nullopt;
    png_image img;
    // libpng requires a cleared structure with the version filled in before the read begins. The
    // begin call then supplies width and height.
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes->data(), bytes->size())) return std::nullopt;
    // Must be set between begin and finish: it selects the output layout, and PNG_IMAGE_SIZE on
    // the next line computes the buffer size from it.
    img.format = PNG_FORMAT_RGBA;
    DecodedPng d{img.width, img.height, std::vector<uint8_t>(PNG_IMAGE_SIZE(img))};
    if (!png_image_finish_read(&img, nullptr, d.rgba.data(), 0, nullptr)) return std::nullopt;
    return d;
}

// screen_asked tells the two kinds of failure apart. Sizes that are zero, negative or absurdly
// large are refused without a grab, whereas a failing screen has been asked and its text is
// returned unchanged.
TEST_F(ScreenCaptureCommands, CaptureFrameTable) {
    struct Case {
        const char* name;
        json args;
        std::optional<std::string> fail;  // the screen's failure
        const char* want_error;           // nullptr: a FrameImage
        bool screen_asked;
    } cases[] = {
        {"odd_rectangle", {{"x", 5}, {"y", 7}, {"w", 3}, {"h", 2}}, {}, nullptr, true},
        {"negative_origin", {{"x", -30}, {"y", -4}, {"w", 1}, {"h", 1}}, {}, nullptr, true},
        {"zero_width", {{"x", 0}, {"y", 0}, {"w", 0}, {"h", 5}}, {}, "截图区域无效", false},
        {"negative_height", {{"x", 0}, {"y", 0}, {"w", 5}, {"h", -1}}, {}, "截图区域无效", false},
        {"absurd_size", {{"x", 0}, {"y", 0}, {"w", 2147483647}, {"h", 2147483647}}, {}, "创建兼容位图失败", false},
        {"screen_fails", {{"x", 0}, {"y", 0}, {"w", 2}, {"h", 2}}, platform::kReadFailedText,
         platform::kReadFailedText, true},
        {"no_display", {{"x", 0}, {"y", 0}, {"w", 2}, {"h", 2}}, platform::kNoDisplayText, platform::kNoDisplayText,
         true},
    };
    for (const auto& c : cases) {
        // One fixture serves all the rows, so the counter and the failure are set anew for each.
        screen.grabs = 0;
        screen.fail = c.fail;
        auto r = call("wx_capture_frame", c.args);
        EXPECT_EQ(screen.grabs > 0, c.screen_asked) << c.name;
        // Rows for which gives_value returns false have no picture to look at, so the pixel checks
        // are skipped.
        if (!test::gives_value(r, c.want_error, c.name)) continue;
        const int w = c.args["w"], h = c.args["h"], x = c.args["x"], y = c.args["y"];
        EXPECT_EQ((*r)["width"], w) << c.name;
        EXPECT_EQ((*r)["height"], h) << c.name;
        auto png = decode_b64_png((*r)["png"].get<std::string>());
        ASSERT_TRUE(png) << c.name;
        ASSERT_EQ(png->w, uint32_t(w));
        ASSERT_EQ(png->h, uint32_t(h));
        // Top-left pixel in RGBA: red, green y, blue x.
        EXPECT_EQ(png->rgba[0], FakeScreen::kRed) << c.name;
        // The fake screen paints each pixel with its own coordinates, cut to one byte. In the row
        // with the negative origin, y = -4 reads as 252 and x = -30 as 226.
        EXPECT_EQ(png->rgba[1], uint8_t(y)) << c.name;
        EXPECT_EQ(png->rgba[2], uint8_t(x)) << c.name;
    }
}

// A missing or non-integer key is the table's refusal; the screen is never asked.
TEST_F(ScreenCaptureCommands, RegionArgumentsAreCheckedBeforeTheBody) {
    for (const char* name : {"wx_capture_frame", "wx_mask_submit"}) {
        // The first set lacks h, the second gives it as 1.5. Both commands take the same four
        // integers, so both must refuse.
        for (const json& args : {json{{"x", 1}, {"y", 2}, {"w", 3}}, json{{"x", 1}, {"y", 2}, {"w", 3}, {"h", 1.5}}}) {
            auto r = call(name, args);
            EXPECT_FALSE(r) << name << " " << args.dump();
        }
    }
    EXPECT_EQ(screen.grabs, 0);
    EXPECT_TRUE(host.events.empty());
}

// No size is checked here: a width of 0 and an x left of the origin arrive in the event as they
// were sent. The mask must still be open when the event goes out and is closed only after it.
TEST_F(ScreenCaptureCommands, SubmitEmitsTheRegionThenClosesTheMask) {
    auto mask = host.add_window("wx_mask");
    auto r = call("wx_mask_submit", {{"x", -1910}, {"y", 10}, {"w", 0}, {"h", 20}});  // not tested
    ASSERT_TRUE(r) << r.error_text();
    EXPECT_TRUE(r->is_null());
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_EQ(host.events[0].target, "");
    EXPECT_EQ(host.events[0].event, "wx-mask-region");
    EXPECT_EQ(host.events[0].payload, (json{{"x", -1910}, {"y", 10}, {"w", 0}, {"h", 20}}));
    EXPECT_EQ(host.mask_open_at_emit, std::vector<bool>{true});
    EXPECT_EQ(mask->calls, std::vector<std::string>{"close"});
}

// The cancel event does not depend on the window. The first call finds the mask open, emits and
// closes it; the second emits again without one, so the mask has recorded a single close.
TEST_F(ScreenCaptureCommands, CloseEmitsCancelOnEveryCall) {
    auto mask = host.add_window("wx_mask");
    for (int i = 0; i < 2; ++i) {  // the second finds no mask window
        auto r = call("wx_mask_close");
        ASSERT_TRUE(r) << r.error_text();
        EXPECT_TRUE(r->is_null());
    }
    ASSERT_EQ(host.events.size(), 2u);
    for (const auto& e : host.events) {
        EXPECT_EQ(e.event, "wx-mask-cancel");
        EXPECT_TRUE(e.payload.is_null());
    }
    EXPECT_EQ(host.mask_open_at_emit, (std::vector<bool>{true, false}));
    EXPECT_EQ(mask->calls, std::vector<std::string>{"close"});
}

// With fail_all set the window operations report failure, yet each command answers with success.
// The 4 x 4 size proves that preparation went on to the capture although hiding the pick window
// had failed.
TEST_F(ScreenCaptureCommands, FailingWindowsAreIgnored) {
    host.add_window("wx_mask")->fail_all = true;
    host.add_window("wx_pick")->fail_all = true;
    host.primary = MonitorInfo{"m", 0, 0, 4, 4};
    for (const char* name : {"wx_mask_prepare", "wx_mask_fit", "wx_mask_close"}) {
        auto r = call(name);
        ASSERT_TRUE(r) << name << ": " << r.error_text();
    }
    EXPECT_TRUE(call("wx_mask_submit", {{"x", 1}, {"y", 1}, {"w", 1}, {"h", 1}}));
    EXPECT_EQ(state.size(), (std::pair<uint32_t, uint32_t>{4, 4}));
}

// Before the first preparation the snapshot command still succeeds, with an empty picture and
// zeros, so the page needs no error path for it.
TEST_F(ScreenCaptureCommands, SnapshotBeforeAnyPreparation) {
    auto r = call("wx_pick_get_snapshot");
    ASSERT_TRUE(r) << r.error_text();
    EXPECT_EQ(*r, (json{{"b64", ""}, {"w", 0}, {"h", 0}, {"ox", 0}, {"oy", 0}}));
}

// The origin is updated even when the capture fails, while size and picture keep their old values:
// the third row ends with origin 7,8 but still 5 x 5 and "OLD". The monitor's scale of 1.5 does
// not change the captured size, which stays 16 x 9.
TEST_F(ScreenCaptureCommands, PrepareTable) {
    struct Case {
        const char* name;
        std::optional<MonitorInfo> primary;
        bool capture_fails;
        uint32_t want_w, want_h;
        int32_t want_ox, want_oy;
        bool want_new_image;
    } cases[] = {
        {"primary_monitor", MonitorInfo{"p", 30, 20, 16, 9, 0, 0, 0, 0, 1.5}, false, 16, 9, 30, 20, true},
        {"no_monitor_takes_the_virtual_desktop", std::nullopt, false, 120, 60, -40, -10, true},
        {"failed_capture_keeps_size_and_image", MonitorInfo{"p", 7, 8, 16, 9}, true, 5, 5, 7, 8, false},
        {"failed_desktop_capture", std::nullopt, true, 5, 5, -40, -10, false},
    };
    for (const auto& c : cases) {
        // Known old values, different from what each row expects as origin, so it can be seen
        // which fields the command replaced.
        state.set("OLD", 5, 5, 1, 1);
        host.primary = c.primary;
        screen.fail = c.capture_fails ? std::optional<std::string>(platform::kReadFailedText) : std::nullopt;
        // Each row gets its own window, so the calls compared below belong to this row alone.
        auto pick = host.add_window("wx_pick");
        std::vector<bool> pick_visible_at_grab;
        // The hook refers to locals of this loop pass, so it has to be set again before the next
        // row grabs.
        screen.on_grab = [&] { pick_visible_at_grab.push_back(pick->visible); };

        auto r = call("wx_mask_prepare");
        ASSERT_TRUE(r) << c.name << ": " << r.error_text();
        EXPECT_TRUE(r->is_null()) << c.name;
        // Exactly one grab, made while the pick window was hidden; otherwise that window would be
        // in the picture. It is shown again afterwards, also when the capture failed.
        EXPECT_EQ(pick_visible_at_grab, std::vector<bool>{false}) << c.name << ": wx_pick hidden while capturing";
        EXPECT_EQ(pick->calls, (std::vector<std::string>{"hide", "show"})) << c.name;
        EXPECT_TRUE(host.events.empty()) << c.name;

        auto snap = call("wx_pick_get_snapshot");
        ASSERT_TRUE(snap) << c.name;
        EXPECT_EQ((*snap)["w"], c.want_w) << c.name;
        EXPECT_EQ((*snap)["h"], c.want_h) << c.name;
        EXPECT_EQ((*snap)["ox"], c.want_ox) << c.name;
        EXPECT_EQ((*snap)["oy"], c.want_oy) << c.name;
        const std::string b64 = (*snap)["b64"];
        if (!c.want_new_image) {
            EXPECT_EQ(b64, "OLD") << c.name;
            continue;
        }
        auto png = decode_b64_png(b64);
        ASSERT_TRUE(png) << c.name;
        EXPECT_EQ(png->w, c.want_w) << c.name;
        EXPECT_EQ(png->h, c.want_h) << c.name;
        // The colours give the absolute position of the first pixel: for the virtual desktop, x =
        // -40 reads as 216 and y = -10 as 246.
        EXPECT_EQ(png->rgba[2], uint8_t(c.want_ox)) << c.name << ": the snapshot starts at the origin";
        EXPECT_EQ(png->rgba[1], uint8_t(c.want_oy)) << c.name;
    }
}

// The mask is not hidden for the capture; only the pick window is, when there is one. The new size
// shows that the capture took place all the same.
TEST_F(ScreenCaptureCommands, PrepareWithoutPickWindowTouchesNoWindow) {
    auto mask = host.add_window("wx_mask");
    host.primary = MonitorInfo{"p", 0, 0, 3, 3};
    ASSERT_TRUE(call("wx_mask_prepare"));
    EXPECT_TRUE(mask->calls.empty());
    EXPECT_EQ(state.size(), (std::pair<uint32_t, uint32_t>{3, 3}));
}

// Position and size are divided by the scale and rounded, halves away from zero: 2560 / 1.5 gives
// 1707, -1921 / 2 gives -961 and 3 / 2 gives 2. A scale of 0 counts as 1, which avoids a division
// by zero. Without a monitor the mask gets 1920 x 1080 at 0,0. The list also fixes the order:
// place and size first, then show, focus and raise.
TEST_F(ScreenCaptureCommands, FitTable) {
    struct Case {
        const char* name;
        std::optional<MonitorInfo> primary;
        std::vector<std::string> want;
    } cases[] = {
        {"scale_one", MonitorInfo{"p", 0, 0, 1920, 1080, 0, 0, 0, 0, 1.0},
         {"set_position_logical 0,0", "set_size_logical 1920x1080", "show", "set_focus", "set_always_on_top 1"}},
        {"scale_one_and_a_half", MonitorInfo{"p", 0, 0, 2560, 1440, 0, 0, 0, 0, 1.5},
         {"set_position_logical 0,0", "set_size_logical 1707x960", "show", "set_focus", "set_always_on_top 1"}},
        {"left_of_origin_rounds_half_away", MonitorInfo{"p", -1921, 3, 1921, 1080, 0, 0, 0, 0, 2.0},
         {"set_position_logical -961,2", "set_size_logical 961x540", "show", "set_focus", "set_always_on_top 1"}},
        {"unreadable_scale_taken_as_one", MonitorInfo{"p", 10, 0, 800, 600, 0, 0, 0, 0, 0.0},
         {"set_position_logical 10,0", "set_size_logical 800x600", "show", "set_focus", "set_always_on_top 1"}},
        {"no_monitor", std::nullopt,
         {"set_position_logical 0,0", "set_size_logical 1920x1080", "show", "set_focus", "set_always_on_top 1"}},
    };
    for (const auto& c : cases) {
        host.primary = c.primary;
        auto mask = host.add_window("wx_mask");
        auto r = call("wx_mask_fit");
        ASSERT_TRUE(r) << c.name << ": " << r.error_text();
        EXPECT_TRUE(r->is_null());
        EXPECT_EQ(mask->calls, c.want) << c.name;
    }
    // With every window gone there is nothing to fit, and the command must still answer with
    // success.
    host.windows.clear();
    EXPECT_TRUE(call("wx_mask_fit")) << "no mask window";
}

}  // namespace
}  // namespace hv
