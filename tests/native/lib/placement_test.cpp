// Placement arithmetic: tool windows beside the main window or a screen rectangle,
// the monitor size, the main window's rectangle, full screen and back.
#include "lib/placement.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "lib/settings.h"
#include "lib/window_slots.h"
#include "../support/fake_app_host.h"

namespace hv {
namespace {

namespace fs = std::filesystem;
using test::FakeAppHost;
using test::FakeWindow;

// The placement functions act on fake windows that record each call as text, and the tests compare
// those texts. Monitor data reaches the code in two ways: the placement kept in the WindowSlots
// singleton serves tool windows, and the fake host's monitor list serves the screen size and
// remembered positions. The singleton outlives a test, so SetUp resets it. Saved state goes to a
// folder named after the process, emptied before and removed after each test.
class PlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowSlots::instance().reset();
        dir = fs::temp_directory_path() / ("hv_placement_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        app.dirs.app_data_dir = dir.string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes to the folder that app.dirs.app_data_dir names, which is how the position reaches
    // place_tool_window. A failed ASSERT leaves only this helper; the calling test is marked as
    // failed but runs on.
    void remember_capshoot(int32_t x, int32_t y) {
        AppState s;
        s.capshoot = SidePos{x, y};
        ASSERT_TRUE(save_app_state({"", dir.string()}, s).ok());
    }
    // The leading true marks the monitor as known. Without it the numbers would give way to the
    // default size.
    static void set_monitor(int32_t x, int32_t y, int32_t w, int32_t h) {
        WindowSlots::instance().set_placement({true, x, y, w, h});
    }

    fs::path dir;
    FakeAppHost app;
};

// Keeps only the size and position calls, in the order they were made, so the tests also fix that
// the size is set before the position. rfind with position 0 tests for a prefix.
std::vector<std::string> size_and_pos(const FakeWindow& w) {
    std::vector<std::string> out;
    for (const std::string& c : w.calls)
        if (c.rfind("set_size", 0) == 0 || c.rfind("set_position", 0) == 0) out.push_back(c);
    return out;
}

struct SideCase {
    const char* name;
    PlacementState monitor;  // known = false: the 1920 × 1080 default
    uint32_t w, h;
    std::optional<std::string> side;
    std::string want_size, want_pos;
};

TEST_F(PlacementTest, ToolWindowDefaultPosition) {
    const SideCase cases[] = {
        {"unknown monitor, centred", {}, 460, 600, std::nullopt, "set_size_logical 460x600", "set_position_logical 730,176"},
        {"right edge", {}, 460, 600, "right", "set_size_logical 460x600", "set_position_logical 1436,176"},
        {"left edge", {}, 460, 600, "left", "set_size_logical 460x600", "set_position_logical 24,176"},
        {"other side text centres", {}, 460, 600, "top", "set_size_logical 460x600", "set_position_logical 730,176"},
        {"too wide is cut to monitor less 48", {}, 5000, 600, std::nullopt, "set_size_logical 1872x600", "set_position_logical 24,176"},
        {"too small is raised to 200", {}, 50, 10, std::nullopt, "set_size_logical 200x200", "set_position_logical 860,376"},
        // 1920 × 1080 at 125 %, right of a primary at 1920, 100 (logical).
        {"scale 1.25 with offset", {true, 1920, 100, 1536, 864}, 460, 600, "right", "set_size_logical 460x600",
         "set_position_logical 2972,181"},
        // 1920 × 1080 at 150 %: (720 - 600) / 2 - 43 < 24, so the top offset wins.
        {"scale 1.5 keeps 24 from the top", {true, 0, 0, 1280, 720}, 460, 600, "left", "set_size_logical 460x600",
         "set_position_logical 24,24"},
        {"negative offset monitor", {true, -1536, -200, 1536, 864}, 460, 600, std::nullopt, "set_size_logical 460x600",
         "set_position_logical -998,-119"},
    };
    // On 1920 × 1080 a 460 × 600 window is centred at x = (1920 - 460) / 2 = 730. Its y is (1080 -
    // 600) / 2 = 240 less a lift of 64, so 176. The lift is 43 at height 720 and 51 at 864, which
    // fits 6 % of the height cut to a whole number. At the right edge x = 1920 - 460 - 24 = 1436.
    // A monitor's own offset is added last: 1920 + 1536 - 460 - 24 = 2972.
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.name);
        WindowSlots::instance().set_placement(c.monitor);
        auto w = app.add_window("wx_pick");
        place_tool_window(app, *w, c.w, c.h, c.side, false);
        EXPECT_EQ(size_and_pos(*w), (std::vector<std::string>{c.want_size, c.want_pos}));
        EXPECT_TRUE(w->visible);
        // Showing comes last, so the window does not appear at its old place and then jump.
        EXPECT_EQ(w->calls.back(), "show");
    }
}

struct RememberCase {
    const char* name;
    SidePos saved;
    std::vector<MonitorInfo> monitors;
    bool force;
    std::string want_pos;
};

TEST_F(PlacementTest, RememberedCapshootPosition) {
    MonitorInfo hd{"hd", 0, 0, 1920, 1080, 0, 0, 1920, 1040, 1.0};
    MonitorInfo hidpi{"hidpi", 0, 0, 3840, 2160, 0, 0, 3840, 2080, 2.0};
    MonitorInfo second{"second", 1920, 0, 1920, 1080, 1920, 0, 1920, 1040, 1.0};
    const RememberCase cases[] = {
        {"visible as stored", {100, 200}, {hd}, false, "set_position_logical 100,200"},
        {"on the second monitor", {2500, 300}, {hd, second}, false, "set_position_logical 2500,300"},
        {"slack of 20 at the left", {-20, -20}, {hd}, false, "set_position_logical -20,-20"},
        {"derived physical reading", {3000, 1500}, {hidpi}, false, "set_position_logical 1500,750"},
        {"on no monitor: default", {-500, 100}, {hd}, false, "set_position_logical 730,176"},
        {"too close to the right edge: default", {1821, 100}, {hd}, false, "set_position_logical 730,176"},
        {"force ignores it", {100, 200}, {hd}, true, "set_position_logical 730,176"},
        {"no monitors: default", {100, 200}, {}, false, "set_position_logical 730,176"},
    };
    // A stored position is tried as logical pixels first. On the 3840 wide monitor with scale 2
    // the logical width is 1920, so 3000, 1500 lies outside; read as physical pixels it becomes
    // 1500, 750 and is used. A start at 1821 leaves only 99 of 1920 pixels visible and falls back
    // to the default.
    for (const RememberCase& c : cases) {
        SCOPED_TRACE(c.name);
        remember_capshoot(c.saved.x, c.saved.y);
        app.primary = c.monitors.empty() ? std::nullopt : std::optional<MonitorInfo>(c.monitors[0]);
        app.monitor_list = c.monitors;
        auto main = app.add_window("main");
        auto cap = app.add_window("wx_capshoot");
        // The call names main, but with a wx_capshoot window open that one is moved instead.
        place_tool_window(app, *main, 460, 600, std::nullopt, c.force);
        EXPECT_TRUE(main->calls.empty()) << "main itself must not move";
        EXPECT_EQ(size_and_pos(*cap), (std::vector<std::string>{"set_size_logical 460x600", c.want_pos}));
    }
}

// With no wx_capshoot window the call applies to main itself. The stored 100, 200 belongs to the
// other window and is not used: main is centred.
TEST_F(PlacementTest, MainWithoutCapshootPlacesItself) {
    remember_capshoot(100, 200);
    auto main = app.add_window("main");
    place_tool_window(app, *main, 460, 600, std::nullopt, false);
    EXPECT_EQ(size_and_pos(*main), (std::vector<std::string>{"set_size_logical 460x600", "set_position_logical 730,176"}));
}

struct BesideCase {
    const char* name;
    PlacementState monitor;
    double scale;
    // The region is in physical pixels, while the monitor and the wanted window size are logical.
    // Region values are divided by the scale before they are compared.
    int32_t rx, ry, rw;
    uint32_t w, h;
    std::string want_size, want_pos;
};

TEST_F(PlacementTest, BesideARegion) {
    const BesideCase cases[] = {
        {"room on the right", {}, 1.0, 100, 100, 400, 460, 600, "set_size_logical 460x600", "set_position_logical 520,100"},
        {"touching the right edge goes left", {}, 1.0, 1500, 100, 420, 460, 600, "set_size_logical 460x600",
         "set_position_logical 1020,100"},
        {"no room either side: right-aligned inside", {}, 1.0, 200, 0, 1720, 460, 600, "set_size_logical 460x600",
         "set_position_logical 1440,20"},
        {"too low is lifted above the bottom", {}, 1.0, 100, 700, 400, 460, 600, "set_size_logical 460x600",
         "set_position_logical 520,460"},
        {"scale 1.5", {true, 0, 0, 1707, 960}, 1.5, 1500, 900, 300, 460, 600, "set_size_logical 460x600",
         "set_position_logical 1220,340"},
        {"scale 1.25 on an offset monitor", {true, 1920, 0, 1536, 864}, 1.25, 2600, 125, 500, 460, 600,
         "set_size_logical 460x600", "set_position_logical 2500,100"},
        {"sizes raised to 200", {}, 1.0, 100, 100, 400, 10, 10, "set_size_logical 200x200", "set_position_logical 520,100"},
    };
    // The window goes 20 to the right of the region: 100 + 400 + 20 = 520. If it does not fit
    // there it goes to the left, 1500 - 460 - 20 = 1020, and failing that inside the right edge,
    // 1920 - 460 - 20 = 1440. The y stays between 20 and the bottom less 20, so 700 becomes 1080 -
    // 600 - 20 = 460. At scale 1.25 the region 2600, 500 wide, is 2080 and 400, giving 2500.
    for (const BesideCase& c : cases) {
        SCOPED_TRACE(c.name);
        WindowSlots::instance().set_placement(c.monitor);
        auto w = app.add_window("wx_tool");
        // The scale is taken from the window; the placement state has no field for it.
        w->scale = c.scale;
        place_beside(*w, c.rx, c.ry, c.rw, c.w, c.h);
        EXPECT_EQ(size_and_pos(*w), (std::vector<std::string>{c.want_size, c.want_pos}));
        EXPECT_TRUE(w->visible);
        EXPECT_TRUE(w->focused);
    }
}

TEST_F(PlacementTest, ScreenSizeTruncatesLogicalSize) {
    struct Case {
        const char* name;
        std::optional<MonitorInfo> primary;
        int32_t want_w, want_h;
    } cases[] = {
        {"no monitor", std::nullopt, 1920, 1080},
        {"scale 1.5 truncates", MonitorInfo{"", 0, 0, 2560, 1440, 0, 0, 2560, 1400, 1.5}, 1706, 960},
        {"scale 1.25", MonitorInfo{"", 0, 0, 1920, 1080, 0, 0, 1920, 1040, 1.25}, 1536, 864},
        {"scale 0 reads as 1", MonitorInfo{"", 0, 0, 1366, 768, 0, 0, 1366, 728, 0.0}, 1366, 768},
    };
    // 2560 / 1.5 is 1706.67 and gives 1706, not 1707. The full monitor counts, not the work area:
    // 1440 / 1.5 = 960, where the work area's 1400 would give 933. A scale of 0 must not reach the
    // division.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.primary = c.primary;
        ScreenSize s = wx_screen_size(app);
        EXPECT_EQ(s.width, c.want_w);
        EXPECT_EQ(s.height, c.want_h);
    }
}

TEST_F(PlacementTest, MainRectInLogicalPixels) {
    EXPECT_EQ(win_main_rect(app).error_text(), "主窗口不存在");

    auto main = app.add_window("main");
    main->scale = 1.25;
    main->size = {1451, 851};
    main->pos = {-3, 101};
    main->maximized = true;
    Result<MainWindowRect> r = win_main_rect(app);
    ASSERT_TRUE(r.ok());
    // These values are rounded, unlike the screen size: 1451 / 1.25 = 1160.8 gives 1161, and -3 /
    // 1.25 = -2.4 gives -2.
    EXPECT_EQ(to_json(r.value()), (nlohmann::json{{"outer_w", 1161}, {"outer_h", 681}, {"inner_w", 1161},
                                                   {"inner_h", 681},  {"x", -2},        {"y", 81},
                                                   {"maximized", true}, {"scale", 1.25}}));

    main->fail_all = true;  // every query failed: zeros, not maximised, scale 1
    r = win_main_rect(app);
    // Only a missing main window is an error; failed queries still give a readable answer.
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(to_json(r.value()), (nlohmann::json{{"outer_w", 0}, {"outer_h", 0}, {"inner_w", 0}, {"inner_h", 0},
                                                   {"x", 0}, {"y", 0}, {"maximized", false}, {"scale", 1.0}}));
}

TEST_F(PlacementTest, FullscreenAndRestore) {
    set_monitor(-1280, 0, 1280, 720);
    auto w = app.add_window("wx_capshoot");
    wx_win_fullscreen(*w);
    EXPECT_EQ(w->calls, (std::vector<std::string>{"set_position_logical -1280,0", "set_size_logical 1280x720",
                                                  "set_always_on_top 1", "show", "set_focus"}));
    // Emptied so that the next comparison sees the calls of the restore alone.
    w->calls.clear();
    // A size of 0 is raised to 200 each way, but the position is passed on as given, even though
    // -40 lies above the monitor's top.
    wx_win_restore(*w, 30, -40, 0, 0);
    EXPECT_EQ(w->calls, (std::vector<std::string>{"set_size_logical 200x200", "set_position_logical 30,-40"}));
    EXPECT_TRUE(w->on_top) << "restore leaves always-on-top alone";
}

}  // namespace
}  // namespace hv
