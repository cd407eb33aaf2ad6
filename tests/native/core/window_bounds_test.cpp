// Window sizes and positions a page asks for, bounded by the monitors.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/window_bounds.h"

namespace hv {
namespace {

// Sizes land between 1 and the desktop's 3840 by 1080. A position may lie up to one desktop width
// or height before the desktop's origin, and up to its far edge: x runs from -1920 - 3840 = -5760
// to -1920 + 3840 = 1920, and minus infinity for y gives 0 - 1080 = -1080. NaN has no order to
// clamp by, so it falls to the low end: the origin for a position, 1 for a size.
TEST(WindowBounds, SizesAndPositionsStayNearTheMonitors) {
    const DesktopBounds two{-1920, 0, 3840, 1080};  // a monitor left of the primary one
    struct Case {
        const char* name;
        double x, y, w, h;
        WindowBox want;
    } cases[] = {
        {"ordinary", 100, 50, 800, 600, {100, 50, 800, 600}},
        {"int32 max size", 0, 0, 2147483647.0, 2147483647.0, {0, 0, 3840, 1080}},
        {"1e9 size", 0, 0, 1e9, 1e9, {0, 0, 3840, 1080}},
        {"zero and negative size", 0, 0, 0, -5, {0, 0, 1, 1}},
        {"NaN", std::nan(""), std::nan(""), std::nan(""), std::nan(""), {-1920, 0, 1, 1}},
        {"infinite", std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 1, 1,
         {1920, -1080, 1, 1}},
        {"far off to the left", -100000, 500, 10, 10, {-5760, 500, 10, 10}},
        {"on the left monitor", -1500, 10, 400, 300, {-1500, 10, 400, 300}},
    };
    for (const Case& c : cases) {
        WindowBox got = bounded_window(c.x, c.y, c.w, c.h, two);
        EXPECT_EQ(got.x, c.want.x) << c.name;
        EXPECT_EQ(got.y, c.want.y) << c.name;
        EXPECT_EQ(got.w, c.want.w) << c.name;
        EXPECT_EQ(got.h, c.want.h) << c.name;
    }
}

}  // namespace
}  // namespace hv
