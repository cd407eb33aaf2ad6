// The setup step: geometry restore, account cleanup, the placement record, the tray.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/fake_app_host.h"
#include "lib/settings.h"
#include "lib/startup.h"
#include "lib/window_slots.h"

namespace hv {
namespace {
namespace fs = std::filesystem;

// Builds a host with one main window and a 1920x1080 primary monitor at scale 1.0, where logical
// and physical sizes are equal. Saved settings must be written before setup_app runs.
struct Rig {
    fs::path dir;
    test::FakeAppHost host;
    std::shared_ptr<test::FakeWindow> main;

    Rig() {
        char tmpl[] = "/tmp/hv-setup-XXXXXX";
        dir = mkdtemp(tmpl);
        host.dirs.program_dir = (dir / "prog").string();
        host.dirs.app_data_dir = (dir / "appdata").string();
        host.primary = MonitorInfo{"m", 0, 0, 1920, 1080, 0, 0, 1920, 1040, 1.0};
        main = host.add_window("main");
        // The slots are one object for the whole process, so values from an earlier test or table
        // row would otherwise show up in this one.
        WindowSlots::instance().reset();
    }
    ~Rig() { fs::remove_all(dir); }
    void saved(const std::string& json_text) {
        fs::create_directories(dir / "prog/data");
        std::ofstream(dir / "prog/data/setting.json") << json_text;
    }
    // Compares the whole recorded text, arguments included, so "set_size_physical 1160x680" does
    // not match another size.
    bool called(const std::string& c) const {
        return std::find(main->calls.begin(), main->calls.end(), c) != main->calls.end();
    }
};

// Each row gives calls that must appear and calls that must not; their order and any other calls
// are left unchecked.
TEST(SetupApp, RestoresSavedGeometryNoSmallerThanTheMinimum) {
    struct Case {
        const char* name;
        const char* file;  // "" for no file
        std::vector<std::string> want_calls;
        std::vector<std::string> not_calls;
        bool want_max_flag;
    };
    // 800x500 grows to 1160x680, the larger value on each axis. A saved 0,0 means no stored place,
    // so the window is neither moved nor centred. At x 1821 only 99 of the 1920 columns would
    // show, so it is centred. With width 0 the maximized flag is still recorded, but the window is
    // not maximized.
    const Case cases[] = {
        {"first start", "", {"set_min_size_logical 1160x680", "set_size_physical 1160x680", "center"}, {"maximize"}, false},
        {"small saved size grows", R"({"main_window":{"width":800,"height":500,"x":100,"y":100}})",
         {"set_size_physical 1160x680", "set_position_physical 100,100"}, {"center"}, false},
        {"position 0,0 keeps the configured place", R"({"main_window":{"width":1300,"height":800,"x":0,"y":0}})",
         {"set_size_physical 1300x800"}, {"center", "set_position_physical 0,0"}, false},
        {"left of the monitor", R"({"main_window":{"width":1300,"height":800,"x":-21,"y":10}})", {"center"}, {"set_position_physical -21,10"}, false},
        {"too close to the right edge", R"({"main_window":{"width":1300,"height":800,"x":1821,"y":10}})", {"center"}, {}, false},
        {"too close to the bottom edge", R"({"main_window":{"width":1300,"height":800,"x":10,"y":1021}})", {"center"}, {}, false},
        {"maximised", R"({"main_window":{"width":1300,"height":800,"x":10,"y":10,"maximized":true}})", {"maximize"}, {}, true},
        {"maximised without a size", R"({"main_window":{"width":0,"height":800,"x":10,"y":10,"maximized":true}})",
         {"set_size_physical 1160x680", "center"}, {"maximize"}, true},
    };
    for (const Case& c : cases) {
        Rig r;
        // An empty text means no file at all, which is the first start, and not an empty file.
        if (*c.file) r.saved(c.file);
        setup_app(r.host);
        for (const auto& call : c.want_calls) EXPECT_TRUE(r.called(call)) << c.name << ": missing " << call;
        for (const auto& call : c.not_calls) EXPECT_FALSE(r.called(call)) << c.name << ": unexpected " << call;
        EXPECT_EQ(WindowSlots::instance().main_maximized(), c.want_max_flag) << c.name;
    }
}

// The size kept for later use is the grown one, 1160x680 instead of the saved 800x500, while the
// position stays as saved.
TEST(SetupApp, NormalGeometryHoldsTheGrownSize) {
    Rig r;
    r.saved(R"({"main_window":{"width":800,"height":500,"x":3,"y":4}})");
    setup_app(r.host);
    NormalGeometry g = WindowSlots::instance().normal_geometry();
    EXPECT_TRUE(g.set);
    EXPECT_EQ(g.w, 1160u);
    EXPECT_EQ(g.h, 680u);
    EXPECT_EQ(g.x, 3);
}

TEST(SetupApp, RemovesPrivateAccountKeysOnlyWhenPresent) {
    Rig r;
    r.saved(R"({"account":{"user_info":{"id":1},"theme":"dark"}})");
    setup_app(r.host);
    // Loads from the same folders again, so the check is on what setup stored and not only on what
    // it held while running.
    AppState s = load_app_state({r.host.dirs.program_dir, r.host.dirs.app_data_dir});
    EXPECT_EQ(s.account, json({{"theme", "dark"}}));
}

// 2560 / 1.5 is 1706.67 and rounds to 1707; 1440 / 1.5 is 960. The height comes from the full
// monitor, since the 1400 of the other rectangle would give 933.
TEST(SetupApp, RecordsThePrimaryMonitorInLogicalPixels) {
    Rig r;
    r.host.primary = MonitorInfo{"m", 0, 0, 2560, 1440, 0, 0, 2560, 1400, 1.5};
    r.main->scale = 1.5;
    setup_app(r.host);
    PlacementState p = WindowSlots::instance().placement();
    EXPECT_TRUE(p.known);
    EXPECT_EQ(p.w, 1707);
    EXPECT_EQ(p.h, 960);

    // Constructing this rig resets the shared slots, so the unknown state below is not left over
    // from the first half. p is a copy and is not affected.
    Rig none;
    none.host.primary.reset();
    setup_app(none.host);
    PlacementState q = WindowSlots::instance().placement();
    EXPECT_FALSE(q.known);
    EXPECT_EQ(q.w, 1920);  // readers see the default while unknown
}

TEST(SetupApp, TrayItemsAndTheirActions) {
    Rig r;
    setup_app(r.host);
    ASSERT_TRUE(r.host.tray);
    std::vector<std::pair<std::string, std::string>> items;
    // Flattened to id and text pairs, so one comparison checks the wording, the order and the
    // number of items.
    for (const TrayMenuItem& i : r.host.tray->items) items.emplace_back(i.id, i.text);
    EXPECT_EQ(items, (std::vector<std::pair<std::string, std::string>>{
                         {"hv_open", "打开主窗口"}, {"hv_region_ocr", "区域订单识别"}, {"hv_long_shot", "长截图"}, {"hv_quit", "退出"}}));
    EXPECT_EQ(r.host.tray->tooltip, "衡岫 Zuzu");

    // Drops the calls made by setup, so the checks below see only what the tray events cause.
    r.main->calls.clear();
    // A right click and a left double click must leave the window alone; only the single left
    // click further down brings it forward.
    r.host.tray->on_icon({TrayIconEvent::Kind::Click, TrayIconEvent::Button::Right, true});
    r.host.tray->on_icon({TrayIconEvent::Kind::DoubleClick, TrayIconEvent::Button::Left, true});
    EXPECT_TRUE(r.main->calls.empty());
    r.host.tray->on_icon({TrayIconEvent::Kind::Click, TrayIconEvent::Button::Left, true});
    // The whole list is compared, so the order counts as well: the window is restored, then shown,
    // then focused.
    EXPECT_EQ(r.main->calls, (std::vector<std::string>{"unminimize", "show", "set_focus"}));

    // The tool items ask the main window's page to open the tool.
    r.host.tray->on_menu("hv_region_ocr");
    r.host.tray->on_menu("hv_long_shot");
    ASSERT_EQ(r.host.events.size(), 2u);
    EXPECT_EQ(r.host.events[0].target, "main");
    EXPECT_EQ(r.host.events[0].event, "hv-open-tool");
    EXPECT_EQ(r.host.events[0].payload, "snapshot");
    EXPECT_EQ(r.host.events[1].payload, "capshoot");
    EXPECT_FALSE(r.host.exit_code);

    r.host.tray->on_menu("hv_quit");
    // The exit code is an optional that was still empty just above, so this holds only if quitting
    // set it to 0.
    EXPECT_EQ(r.host.exit_code, 0);
}

// A tray that cannot be built is reported on stderr and must not stop setup_app. Capturing has to
// begin before the call to catch the message.
TEST(SetupApp, RunsWithoutATray) {
    Rig r;
    r.host.tray_fails = true;
    testing::internal::CaptureStderr();
    setup_app(r.host);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("tray build failed: no system tray"), std::string::npos);
}

}  // namespace
}  // namespace hv
