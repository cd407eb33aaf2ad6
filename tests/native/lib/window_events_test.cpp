// Window events and geometry saving: what lands in "setting.json", when the main
// window's geometry is saved, and what its close button does.
#include "lib/window_events.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "../support/fake_app_host.h"
#include "lib/settings.h"
#include "lib/window_geometry.h"
#include "lib/window_slots.h"

namespace hv {
namespace {

namespace fs = std::filesystem;
using K = WindowEvent::Kind;
using test::FakeAppHost;

// WindowSlots and the tray flag are shared by the whole process, so SetUp puts both into a known
// state; otherwise the focus, throttle and maximised state of one test would leak into the next.
class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowSlots::instance().reset();
        set_tray_available(true);
        dir = fs::temp_directory_path() / ("hv_winev_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        app.dirs.app_data_dir = dir.string();
        main = app.add_window("main");
        // This size and position reappear as {1300, 800, 40, 50} in the expected records below, so
        // changing them here changes those too.
        main->size = {1300, 800};
        main->pos = {40, 50};
    }
    void TearDown() override {
        fs::remove_all(dir);
        set_tray_available(false);
    }

    // Reads the settings from disk on each call, so the assertions see what was really written.
    // Before the first save it yields the default WinState.
    AppState stored() { return load_app_state({"", dir.string()}); }
    WindowEventOutcome send(const std::string& label, K kind) { return on_window_event(app, {kind, label}); }

    fs::path dir;
    FakeAppHost app;
    std::shared_ptr<test::FakeWindow> main;
};

// Closing hides the window rather than minimising it, does not end the program, and saves the
// geometry with no earlier focus event.
TEST_F(WindowEventsTest, CloseHidesMainAndSavesIt) {
    WindowEventOutcome out = send("main", K::CloseRequested);
    EXPECT_TRUE(out.prevent_close);
    EXPECT_FALSE(main->visible);
    EXPECT_FALSE(main->minimized);
    EXPECT_FALSE(app.exit_code);
    EXPECT_EQ(stored().main_window, (WinState{1300, 800, 40, 50, false}));
}

// The geometry has to be saved on this path as well, since the program ends here. Closing is still
// prevented although an exit was requested.
TEST_F(WindowEventsTest, CloseWithoutTrayEndsTheProgram) {
    set_tray_available(false);
    WindowEventOutcome out = send("main", K::CloseRequested);
    EXPECT_EQ(app.exit_code, 0) << "a hidden window could not be reached again";
    EXPECT_TRUE(out.prevent_close) << "the shell closes the windows as the loop ends";
    EXPECT_EQ(stored().main_window, (WinState{1300, 800, 40, 50, false}));
}

// Closing another window must neither be held back nor write the main window's record, which stays
// at its default.
TEST_F(WindowEventsTest, OtherWindowsCloseNormally) {
    app.add_window("wx_pick");
    EXPECT_FALSE(send("wx_pick", K::CloseRequested).prevent_close);
    EXPECT_EQ(stored().main_window, WinState{});
}

// Two gates apply to saves caused by moving or resizing: the window must have had the focus once,
// and the last save must be at least a second old. The steps build on each other, so their order
// matters.
TEST_F(WindowEventsTest, MovesSaveAfterFirstFocusAtMostOncePerSecond) {
    send("main", K::Moved);
    EXPECT_EQ(stored().main_window, WinState{}) << "no save before the window ever had the focus";

    send("main", K::Focused);
    send("main", K::Moved);
    EXPECT_EQ(stored().main_window, (WinState{1300, 800, 40, 50, false})) << "first move after focus saves at once";

    // Only the position changes, so x tells the records apart: 40 means the save was dropped and
    // 70 would mean it went through.
    main->pos = {70, 80};
    send("main", K::Resized);
    EXPECT_EQ(stored().main_window.x, 40) << "a second change within 1000 ms is dropped";

    // Moves the last save 1001 ms into the past, just beyond the limit, so the test need not
    // sleep.
    WindowSlots::instance().set_last_geometry_save(std::chrono::steady_clock::now() - std::chrono::milliseconds(1001));
    send("main", K::Blurred);  // focus loss changes nothing
    send("main", K::Resized);
    EXPECT_EQ(stored().main_window, (WinState{1300, 800, 70, 80, false}));
}

// No focus event is sent here, so the flag has to follow moves and resizes even while the focus
// gate holds saving back.
TEST_F(WindowEventsTest, MoveTracksMaximisedFlag) {
    main->maximized = true;
    send("main", K::Moved);
    EXPECT_TRUE(WindowSlots::instance().main_maximized());
    main->maximized = false;
    send("main", K::Resized);
    EXPECT_FALSE(WindowSlots::instance().main_maximized());
}

// One call of save_main_window_state: the window as the fake reports it, the normal geometry
// remembered before, then the record expected on disk and the normal geometry expected in memory.
// The last two can differ, since only the record is raised to the minimum size.
struct SaveCase {
    const char* name;
    bool maximized;
    PhysSize size;
    PhysPoint pos;
    double scale;
    NormalGeometry normal_before;
    bool fail_all;
    WinState want;
    NormalGeometry want_normal;
};

// A maximised window, or one covering 90 percent of the monitor, is stored with the remembered
// normal geometry and leaves that memory unchanged. Other windows update it with their real size,
// while the file gets at least 1160 × 680: 900 × 500 is stored as 1160 × 680 but remembered as 900
// × 500.
TEST_F(WindowEventsTest, MainGeometryRecord) {
    const NormalGeometry none{};
    const NormalGeometry known{true, 1400, 900, 120, 130};
    // Coverage is measured after scaling: 2592 / 1.5 = 1728 and 1458 / 1.5 = 972, the same limits
    // as at scale 1. A position near -32000 marks a parked window and is replaced by the
    // remembered one, or by 0, 0 if there is none or it is parked too, as with x = -30000.
    const SaveCase cases[] = {
        {"normal", false, {1300, 800}, {40, 50}, 1.0, none, false, {1300, 800, 40, 50, false}, {true, 1300, 800, 40, 50}},
        {"small window is floored, normal keeps real size", false, {900, 500}, {10, 20}, 1.0, none, false,
         {1160, 680, 10, 20, false}, {true, 900, 500, 10, 20}},
        {"maximised uses normal geometry", true, {1920, 1040}, {0, 0}, 1.0, known, false, {1400, 900, 120, 130, true}, known},
        {"maximised without normal geometry", true, {1920, 1040}, {0, 0}, 1.0, none, false, {1160, 680, 0, 0, true}, none},
        // 1728 = 0.9 × 1920 and 972 = 0.9 × 1080 (the default monitor).
        {"covering 90 % counts as maximised", false, {1728, 972}, {0, 0}, 1.0, known, false, {1400, 900, 120, 130, true}, known},
        {"just under 90 % wide is normal", false, {1727, 1000}, {0, 0}, 1.0, none, false, {1727, 1000, 0, 0, false},
         {true, 1727, 1000, 0, 0}},
        {"coverage in logical px at 1.5", false, {2592, 1458}, {0, 0}, 1.5, known, false, {1400, 900, 120, 130, true}, known},
        {"parked minimised keeps normal position", false, {160, 28}, {-32000, -32000}, 1.0, known, false,
         {1160, 680, 120, 130, false}, {true, 160, 28, 120, 130}},
        {"parked minimised without normal: 0, 0", false, {160, 28}, {-32000, -32000}, 1.0, none, false,
         {1160, 680, 0, 0, false}, {true, 160, 28, 0, 0}},
        {"parked with parked normal: 0, 0", false, {160, 28}, {-32000, 5}, 1.0, {true, 1300, 800, -30000, 5}, false,
         {1160, 680, 0, 0, false}, {true, 160, 28, 0, 0}},
        {"failed queries give the floor", false, {1300, 800}, {40, 50}, 1.0, none, true, {1160, 680, 0, 0, false},
         {true, 0, 0, 0, 0}},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The slots and the fake window live on from row to row, so each row sets every input
        // again, including `fail_all`.
        WindowSlots::instance().set_normal_geometry(c.normal_before);
        main->maximized = c.maximized;
        main->size = c.size;
        main->pos = c.pos;
        main->scale = c.scale;
        main->fail_all = c.fail_all;
        // Called directly, the save skips the focus and once-per-second gates; through events,
        // rows this close together would be dropped.
        save_main_window_state(app, *main);
        EXPECT_EQ(stored().main_window, c.want);
        NormalGeometry g = WindowSlots::instance().normal_geometry();
        EXPECT_EQ((std::tuple{g.set, g.w, g.h, g.x, g.y}),
                  (std::tuple{c.want_normal.set, c.want_normal.w, c.want_normal.h, c.want_normal.x, c.want_normal.y}));
    }
}

// All sections share one file, so saving the geometry has to load the rest and write it back;
// writing a fresh state would lose the account and the capshoot position.
TEST_F(WindowEventsTest, SaveKeepsOtherSections) {
    AppState s;
    s.account = {{"token_hint", "x"}};
    s.capshoot = SidePos{5, 6};
    ASSERT_TRUE(save_app_state({"", dir.string()}, s).ok());
    save_main_window_state(app, *main);
    AppState got = stored();
    EXPECT_EQ(got.account, s.account);
    EXPECT_EQ(got.capshoot, s.capshoot);
    EXPECT_EQ(got.main_window.width, 1300u);
}

// Positions are stored in logical pixels, rounded: at scale 1.5, 300 becomes 200 and 151 becomes
// 101 (100.67). An event does not store the position of a window spanning 90 percent of the
// monitor, and 1728 of 1920 is exactly that limit; the command has no such check.
TEST_F(WindowEventsTest, CapshootPosition) {
    auto cap = app.add_window("wx_capshoot");
    struct Case {
        const char* name;
        K kind;  // an event, or CloseRequested via the command when `command` is set
        bool command;
        PhysPoint pos;
        uint32_t width;
        double scale;
        std::optional<SidePos> want;
    } cases[] = {
        {"move at 1.5 is stored logical", K::Moved, false, {300, 151}, 460, 1.5, SidePos{200, 101}},
        {"close stores too", K::CloseRequested, false, {-30, 40}, 460, 1.0, SidePos{-30, 40}},
        {"resize stores nothing", K::Resized, false, {300, 151}, 460, 1.0, std::nullopt},
        {"spanning 90 % of the monitor keeps the old one", K::Moved, false, {0, 0}, 1728, 1.0, std::nullopt},
        {"the command stores even when spanning", K::Moved, true, {0, 0}, 1920, 1.0, SidePos{0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppState clean;
        // Each row starts from a file without a capshoot position, so nullopt in `want` means that
        // this row wrote nothing.
        ASSERT_TRUE(save_app_state({"", dir.string()}, clean).ok());
        cap->pos = c.pos;
        // The height stays at 600 in every row, so the width alone decides whether the window
        // counts as spanning.
        cap->size = {c.width, 600};
        cap->scale = c.scale;
        // A command row calls the function directly and does not read `kind`.
        if (c.command)
            wx_win_save_pos(app, *cap);
        else
            EXPECT_FALSE(send("wx_capshoot", c.kind).prevent_close);
        EXPECT_EQ(stored().capshoot, c.want);
    }

    ASSERT_TRUE(save_app_state({"", dir.string()}, AppState{}).ok());
    cap->fail_all = true;  // no position: nothing saved
    wx_win_save_pos(app, *cap);
    EXPECT_EQ(stored().capshoot, std::nullopt);

    // The main window can report its position, so what stops the save here is which window it is,
    // not a failed query.
    wx_win_save_pos(app, *main);  // any other window: nothing
    EXPECT_EQ(stored().capshoot, std::nullopt);
}

// With no remembered flag the call does nothing at all, not even set the focus. With the flag it
// maximises first and then focuses.
TEST_F(WindowEventsTest, RestoreMainMaximisesOnlyWhenRemembered) {
    wx_win_restore_main(app);
    EXPECT_TRUE(main->calls.empty());

    WindowSlots::instance().set_main_maximized(true);
    wx_win_restore_main(app);
    EXPECT_EQ(main->calls, (std::vector<std::string>{"maximize", "set_focus"}));

    // Clearing the log leaves just the calls of the second restore, which must focus the window
    // without maximising it again.
    main->calls.clear();
    wx_win_restore_main(app);  // already maximised
    EXPECT_EQ(main->calls, (std::vector<std::string>{"set_focus"}));
}

}  // namespace
}  // namespace hv
