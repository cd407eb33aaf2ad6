// Pixel arithmetic shared by placement and geometry code.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace hv {

// Rounds half away from zero, clamps to the signed 32-bit range, NaN gives 0.
inline int32_t round_to_i32(double v) {
    if (std::isnan(v)) return 0;
    double r = std::round(v);
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

}  // namespace hv
