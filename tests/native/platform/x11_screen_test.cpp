// The X11 screen source against a window of our own: a plain xcb window at a known
// place paints known pixels, and what the source reads back must equal them, for
// the shared-memory path and the plain GetImage path alike. Runs under Xvfb (CI
// sets DISPLAY); skipped without a display.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/screen_source.h"

namespace hv::platform {
namespace {

constexpr int16_t kWinX = 37, kWinY = 53;
constexpr uint16_t kWinW = 201, kWinH = 117;  // odd sizes on purpose

uint32_t pattern(uint32_t x, uint32_t y) {
    uint8_t b = uint8_t(x * 3), g = uint8_t(y * 5), r = uint8_t(x ^ y);
    return uint32_t(b) | uint32_t(g) << 8 | uint32_t(r) << 16;
}

// One connection for the whole run: an X server resets when its last client
// leaves, and a connection made during the reset is refused.
xcb_connection_t* test_connection() {
    static xcb_connection_t* conn = [] {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        return xcb_connection_has_error(c) ? nullptr : c;
    }();
    return conn;
}

// A borderless override-redirect window (no window manager moves it) showing pattern().
class TestWindow {
public:
    TestWindow() {
        m_conn = test_connection();
        if (!m_conn) return;
        xcb_screen_t* scr = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data;
        root_w = scr->width_in_pixels;
        root_h = scr->height_in_pixels;
        depth = scr->root_depth;
        m_win = xcb_generate_id(m_conn);
        uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 1};
        xcb_create_window(m_conn, XCB_COPY_FROM_PARENT, m_win, scr->root, kWinX, kWinY, kWinW, kWinH, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, scr->root_visual,
                          XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT, values);
        m_gc = xcb_generate_id(m_conn);
        xcb_create_gc(m_conn, m_gc, m_win, 0, nullptr);
        xcb_map_window(m_conn, m_win);
        m_pixels.resize(size_t(kWinW) * kWinH);
        for (uint32_t y = 0; y < kWinH; ++y)
            for (uint32_t x = 0; x < kWinW; ++x) m_pixels[y * kWinW + x] = pattern(x, y);
        xcb_flush(m_conn);
        ok = true;
    }
    ~TestWindow() {
        if (!m_win) return;
        xcb_free_gc(m_conn, m_gc);
        xcb_destroy_window(m_conn, m_win);
        xcb_flush(m_conn);
    }
    void paint() {
        xcb_put_image(m_conn, XCB_IMAGE_FORMAT_Z_PIXMAP, m_win, m_gc, kWinW, kWinH, 0, 0, 0, depth,
                      uint32_t(m_pixels.size() * 4), reinterpret_cast<const uint8_t*>(m_pixels.data()));
        std::free(xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr));  // round trip
    }

    bool ok = false;
    uint16_t root_w = 0, root_h = 0;
    uint8_t depth = 24;

private:
    xcb_connection_t* m_conn = nullptr;
    xcb_window_t m_win = 0;
    xcb_gcontext_t m_gc = 0;
    std::vector<uint32_t> m_pixels;
};

// BGRA bytes the source should deliver for window pixel (x, y).
std::vector<uint8_t> expected(int32_t x0, int32_t y0, uint32_t w, uint32_t h) {
    std::vector<uint8_t> out(size_t(w) * h * 4);
    for (uint32_t r = 0; r < h; ++r)
        for (uint32_t c = 0; c < w; ++c) {
            uint32_t v = pattern(uint32_t(x0 - kWinX) + c, uint32_t(y0 - kWinY) + r) | 0xFF000000u;
            std::memcpy(&out[(size_t(r) * w + c) * 4], &v, 4);
        }
    return out;
}

struct Mode {
    const char* name;
    bool shm;
};

class X11Screen : public testing::TestWithParam<Mode> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
        ASSERT_TRUE(win.ok) << "cannot open the display";
        screen = open_x11_screen("", GetParam().shm);
    }

    // Paints and reads until the window shows on screen (the map is asynchronous),
    // for at most five seconds.
    bool wait_for_window() {
        auto want = expected(kWinX, kWinY, kWinW, kWinH);
        std::vector<uint8_t> got(want.size());
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            win.paint();
            if (screen->grab(kWinX, kWinY, kWinW, kWinH, got.data()) && got == want) return true;
        }
        return false;
    }

    TestWindow win;
    std::unique_ptr<ScreenSource> screen;
};

TEST_P(X11Screen, ReadsTheWindowsPixelsOpaque) {
    ASSERT_TRUE(wait_for_window());
    struct Rect {
        const char* name;
        int32_t x, y;
        uint32_t w, h;
    } rects[] = {
        {"whole_window", kWinX, kWinY, kWinW, kWinH},
        {"one_pixel", kWinX + 5, kWinY + 7, 1, 1},
        {"inner_odd", kWinX + 3, kWinY + 11, 99, 41},
        {"whole_window_again_reusing_the_segment", kWinX, kWinY, kWinW, kWinH},
    };
    for (const auto& r : rects) {
        std::vector<uint8_t> got(size_t(r.w) * r.h * 4, 0);
        ASSERT_TRUE(screen->grab(r.x, r.y, r.w, r.h, got.data())) << r.name;
        EXPECT_EQ(got, expected(r.x, r.y, r.w, r.h)) << r.name;
    }
}

// Outside the desktop the buffer is opaque black; inside it is the screen.
TEST_P(X11Screen, RectanglesAreClippedToTheDesktop) {
    ASSERT_TRUE(wait_for_window());
    const uint32_t black = 0xFF000000u;
    struct Case {
        const char* name;
        int32_t x, y;
        uint32_t w, h;
    } cases[] = {
        {"left_of_desktop", -10, kWinY, 20, 5},
        {"above_desktop", kWinX, -3, 4, 6},
        {"right_and_below", int32_t(win.root_w) - 4, int32_t(win.root_h) - 2, 9, 7},
        {"wholly_off_screen", 100000, 100000, 8, 8},
        {"far_negative", -2'000'000'000, -2'000'000'000, 3, 3},
        {"wider_than_desktop", -5, kWinY, uint32_t(win.root_w) + 10, 2},
    };
    for (const auto& c : cases) {
        std::vector<uint32_t> got(size_t(c.w) * c.h, 0x12345678u);
        ASSERT_TRUE(screen->grab(c.x, c.y, c.w, c.h, reinterpret_cast<uint8_t*>(got.data()))) << c.name;
        for (uint32_t r = 0; r < c.h; ++r)
            for (uint32_t col = 0; col < c.w; ++col) {
                int64_t sx = int64_t(c.x) + col, sy = int64_t(c.y) + r;
                uint32_t v = got[size_t(r) * c.w + col];
                bool outside = sx < 0 || sy < 0 || sx >= win.root_w || sy >= win.root_h;
                ASSERT_EQ(v >> 24, 0xFFu) << c.name << " at " << col << "," << r;
                if (outside) ASSERT_EQ(v, black) << c.name << " at " << col << "," << r;
                bool in_window = sx >= kWinX && sy >= kWinY && sx < kWinX + kWinW && sy < kWinY + kWinH;
                if (in_window)
                    ASSERT_EQ(v, pattern(uint32_t(sx - kWinX), uint32_t(sy - kWinY)) | black)
                        << c.name << " at " << col << "," << r;
            }
    }
}

// Several threads capture through one source at once (the long-screenshot pool).
TEST_P(X11Screen, ConcurrentGrabsAgree) {
    ASSERT_TRUE(wait_for_window());
    const auto want = expected(kWinX, kWinY, kWinW, kWinH);
    std::vector<std::thread> threads;
    std::vector<int> bad(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            std::vector<uint8_t> got(want.size());
            for (int i = 0; i < 25; ++i) {
                // Different sizes between calls make the segment grow while others read.
                uint32_t h = kWinH - uint32_t((t + i) % 3) * 20;
                got.assign(size_t(kWinW) * h * 4, 0);
                if (!screen->grab(kWinX, kWinY, kWinW, h, got.data()) ||
                    std::memcmp(got.data(), want.data(), got.size()) != 0)
                    ++bad[t];
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(bad, std::vector<int>(4, 0));
}

TEST_P(X11Screen, MonitorsLieWithinTheDesktop) {
    auto vd = screen->virtual_desktop();
    ASSERT_TRUE(vd) << vd.error_text();
    EXPECT_GT(vd->w, 0u);
    EXPECT_GT(vd->h, 0u);
    EXPECT_LE(vd->w, win.root_w);
    EXPECT_LE(vd->h, win.root_h);
    auto pm = screen->primary_monitor();
    ASSERT_TRUE(pm) << pm.error_text();
    ASSERT_TRUE(pm->has_value());
    const ScreenRect& m = **pm;
    EXPECT_GE(m.x, vd->x);
    EXPECT_GE(m.y, vd->y);
    EXPECT_LE(int64_t(m.x) + m.w, int64_t(vd->x) + vd->w);
    EXPECT_LE(int64_t(m.y) + m.h, int64_t(vd->y) + vd->h);
}

INSTANTIATE_TEST_SUITE_P(Paths, X11Screen, testing::Values(Mode{"shm", true}, Mode{"get_image", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A display that cannot be reached gives the no-display text on every call and
// never ends the process.
TEST(X11ScreenNoDisplay, EveryCallFailsWithTheText) {
    auto screen = open_x11_screen(":4711");
    uint8_t px[4];
    for (int i = 0; i < 2; ++i) {
        Status g = screen->grab(0, 0, 1, 1, px);
        ASSERT_FALSE(g);
        EXPECT_EQ(g.error_text(), kNoDisplayText);
        auto vd = screen->virtual_desktop();
        ASSERT_FALSE(vd);
        EXPECT_EQ(vd.error_text(), kNoDisplayText);
        auto pm = screen->primary_monitor();
        ASSERT_FALSE(pm);
        EXPECT_EQ(pm.error_text(), kNoDisplayText);
    }
}

}  // namespace
}  // namespace hv::platform
