// capture_region over a fake screen: the size checks come before the screen is
// asked, the frame has exactly the asked size, and the source's failures pass
// through unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "../support/fake_screen.h"
#include "../support/row_outcome.h"
#include "platform/screen_source.h"
#include "win_cap/capture.h"

namespace hv {
namespace {

using test::FakeScreen;

struct Case {
    const char* name;
    int32_t x, y, w, h;
    const char* want_error;  // nullptr: a frame of w × h
    bool screen_asked;
};

TEST(CaptureRegion, Table) {
    // The two large rows test the product, not just the sides: 12'000 × 10'001 is 120'012'000
    // pixels, and 2'000'000'000 squared is 4 × 10^18, far beyond 32 bits although each side fits.
    const Case cases[] = {
        {"one_pixel", 5, 6, 1, 1, nullptr, true},
        {"negative_origin", -100, -50, 30, 20, nullptr, true},
        {"zero_width", 0, 0, 0, 10, "截图区域尺寸为 0", false},
        {"zero_height", 0, 0, 10, 0, "截图区域尺寸为 0", false},
        {"negative_size", 0, 0, -5, 10, "截图区域尺寸为 0", false},
        {"absurdly_large", 0, 0, 2'000'000'000, 2'000'000'000, "创建兼容位图失败", false},
        {"just_over_the_bound", 0, 0, 12'000, 10'001, "创建兼容位图失败", false},
    };
    for (const auto& c : cases) {
        FakeScreen screen;
        auto r = capture_region(screen, Region{c.x, c.y, c.w, c.h});
        EXPECT_EQ(screen.grabs > 0, c.screen_asked) << c.name;
        // The lines below dereference r, so rows that expect an error must leave here.
        if (!test::gives_value(r, c.want_error, c.name)) continue;
        EXPECT_EQ(r->width, uint32_t(c.w)) << c.name;
        EXPECT_EQ(r->height, uint32_t(c.h)) << c.name;
        ASSERT_EQ(r->bgra.size(), size_t(c.w) * c.h * 4) << c.name;
        // The first byte is expected to be x modulo 256, so the origin -100 must show up as 156.
        EXPECT_EQ(r->bgra[0], uint8_t(c.x)) << c.name;
    }
}

TEST(CaptureRegion, SourceFailurePassesThrough) {
    for (const char* text : {platform::kNoDisplayText, platform::kReadFailedText}) {
        FakeScreen screen;
        screen.fail = text;
        auto r = capture_region(screen, Region{0, 0, 4, 4});
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error_text(), text);
    }
}

TEST(CaptureVirtualDesktop, UsesTheSetSourceAndItsOrigin) {
    FakeScreen screen;
    screen.desktop = platform::ScreenRect{-3, 2, 6, 4};
    // The source is shared state and `screen` is a local. It is put back before the first ASSERT,
    // because a failed ASSERT leaves the test at once and would keep a pointer to a dead object.
    auto* prev = set_screen_source(&screen);
    auto vd = virtual_desktop();
    auto f = capture_virtual_desktop();
    set_screen_source(prev);
    ASSERT_TRUE(vd && f);
    EXPECT_EQ(vd->x, -3);
    EXPECT_EQ(vd->y, 2);
    EXPECT_EQ(f->width, 6u);
    EXPECT_EQ(f->height, 4u);
    // -3 wraps to 253 as a byte; the first two bytes of the frame carry the desktop's x and y.
    EXPECT_EQ(f->bgra[0], uint8_t(-3));
    EXPECT_EQ(f->bgra[1], 2);
}

TEST(CaptureVirtualDesktop, EmptyOrUnknownDesktop) {
    // A desktop of zero width and a failed query must give the same text, so unlike in
    // capture_region the source's own error is replaced.
    for (Result<platform::ScreenRect> d : {Result<platform::ScreenRect>(platform::ScreenRect{0, 0, 0, 1080}),
                                           Result<platform::ScreenRect>(Error{platform::kNoDisplayText})}) {
        FakeScreen screen;
        screen.desktop = d;
        auto* prev = set_screen_source(&screen);
        auto f = capture_virtual_desktop();
        set_screen_source(prev);
        ASSERT_FALSE(f);
        EXPECT_EQ(f.error_text(), "取虚拟桌面尺寸失败");
        EXPECT_EQ(screen.grabs, 0);
    }
}

}  // namespace
}  // namespace hv
