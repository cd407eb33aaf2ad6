#include <gtest/gtest.h>

#include "longshot/scroll.h"

namespace hv::longshot {
namespace {

TEST(ScrollTarget, KeepsTheOverlapInTheMovingContent) {
    struct Case {
        int32_t h;
        uint32_t fixed;
        float want;
    } cases[] = {
        {300, 0, 160}, {450, 0, 300}, {600, 0, 400}, {900, 0, 700}, {100, 0, 1},
        // a 40-row title bar and a 60-row input box leave 420 moving rows
        {520, 100, 280},
        // bars count for at most half the region
        {520, 400, 120},
        {120, 100, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(scroll_target(c.h, c.fixed), c.want) << c.h << " with " << c.fixed << " fixed";
}

}  // namespace
}  // namespace hv::longshot
