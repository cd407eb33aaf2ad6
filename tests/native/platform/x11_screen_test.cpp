// The X11 screen source against a window of our own: a plain xcb window at a known
// place paints known pixels, and what the source reads back must equal them, for
// the shared-memory path and the plain GetImage path alike. Runs under Xvfb (CI
// sets DISPLAY); skipped without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "../support/x11_window.h"
#include "platform/screen_source.h"

namespace hv::platform {
namespace {

constexpr int16_t kWinX = 37, kWinY = 53;
constexpr uint16_t kWinW = 201, kWinH = 117;  // odd sizes on purpose

uint32_t pattern(uint32_t x, uint32_t y) {
    uint8_t b = uint8_t(x * 3), g = uint8_t(y * 5), r = uint8_t(x ^ y);
    return uint32_t(b) | uint32_t(g) << 8 | uint32_t(r) << 16;
}

// The window's pixels as the server takes them: pattern() in B, G, R, pad.
std::vector<uint8_t> window_pixels() {
    std::vector<uint8_t> out(size_t(kWinW) * kWinH * 4);
    for (uint32_t y = 0; y < kWinH; ++y)
        for (uint32_t x = 0; x < kWinW; ++x) {
            const uint32_t v = pattern(x, y);
            std::memcpy(&out[(size_t(y) * kWinW + x) * 4], &v, 4);
        }
    return out;
}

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

    bool wait_for_window() {
        auto want = expected(kWinX, kWinY, kWinW, kWinH);
        std::vector<uint8_t> got(want.size());
        return win.paint_until([&] { return screen->grab(kWinX, kWinY, kWinW, kWinH, got.data()) && got == want; });
    }

    test::PictureWindow win{kWinX, kWinY, kWinW, kWinH, window_pixels()};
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
