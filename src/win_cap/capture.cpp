/*
 * Copies a rectangle of the screen into a Frame, reading from a source that can be swapped at run
 * time through an atomic pointer. The capture calls all end in the two-argument capture_region,
 * which checks the size, allocates and then grabs. The whole-desktop call first asks the source
 * for its bounds.
 */
#include "win_cap/capture.h"

#include <atomic>
#include <new>

#include "platform/screen_source.h"

namespace hv {
namespace {

std::atomic<platform::ScreenSource*> g_source{nullptr};

}  // namespace

platform::ScreenSource* set_screen_source(platform::ScreenSource* src) { return g_source.exchange(src); }

platform::ScreenSource& screen_source() {
    // Loaded once, so the null test and the use see the same pointer even if another thread swaps
    // it.
    platform::ScreenSource* s = g_source.load();
    return s ? *s : platform::system_screen();
}

Result<Frame> capture_region(platform::ScreenSource& src, const Region& r) {
    const auto [x, y, w, h] = r;
    if (w <= 0 || h <= 0) return Error{"截图区域尺寸为 0"};
    // Both sides are positive here, and widening before the multiplication keeps the product from
    // overflowing.
    const uint64_t pixels = uint64_t(w) * uint64_t(h);
    if (pixels > kMaxCapturePixels) return Error{platform::kNoBufferText};
    Frame f;
    f.width = static_cast<uint32_t>(w);
    f.height = static_cast<uint32_t>(h);
    try {
        f.bgra.resize(pixels * 4);
    } catch (const std::bad_alloc&) {
        return Error{platform::kNoBufferText};
    }
    Status s = src.grab(x, y, f.width, f.height, f.bgra.data());
    if (!s) return s.error();
    return f;
}

Result<Frame> capture_region(const Region& r) {
    return capture_region(screen_source(), r);
}

Result<VirtualDesktop> virtual_desktop() {
    auto r = screen_source().virtual_desktop();
    if (!r || r->w == 0 || r->h == 0) return Error{"取虚拟桌面尺寸失败"};
    return VirtualDesktop{r->x, r->y, r->w, r->h};
}

Result<Frame> capture_virtual_desktop() {
    auto vd = virtual_desktop();
    if (!vd) return vd.error();
    // Sizes beyond the signed range are refused like any absurd rectangle.
    const int32_t w = vd->w > uint32_t(INT32_MAX) ? INT32_MAX : int32_t(vd->w);
    // Even one row of INT32_MAX pixels exceeds kMaxCapturePixels, so a clamped size is refused and
    // never captured in part.
    const int32_t h = vd->h > uint32_t(INT32_MAX) ? INT32_MAX : int32_t(vd->h);
    return capture_region(Region{vd->x, vd->y, w, h});
}

}  // namespace hv
