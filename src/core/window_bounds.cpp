/*
 * Clamps window sides and coordinates as doubles before converting them, so huge or infinite
 * requests never reach lround.
 */
#include "core/window_bounds.h"

#include <algorithm>
#include <cmath>

namespace hv {

int bounded_side(double v, double desktop_side) {
    // At least 1, since clamp needs its lower bound not above the upper; floored, so 1080.7 cannot
    // round up to 1081.
    const double hi = std::max(1.0, std::floor(desktop_side));
    if (std::isnan(v)) return 1;
    return static_cast<int>(std::lround(std::clamp(v, 1.0, hi)));
}

int bounded_coordinate(double v, double origin, double desktop_side) {
    const double side = std::max(0.0, desktop_side);
    if (std::isnan(v)) v = origin;
    return static_cast<int>(std::lround(std::clamp(v, origin - side, origin + side)));
}

WindowBox bounded_window(double x, double y, double w, double h, const DesktopBounds& d) {
    return {bounded_coordinate(x, d.x, d.w), bounded_coordinate(y, d.y, d.h), bounded_side(w, d.w), bounded_side(h, d.h)};
}

}  // namespace hv
