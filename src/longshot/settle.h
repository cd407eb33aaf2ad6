// Waiting for a screen region to stop changing after wheel input.
//
// The waiting rule is written once against three injected operations (capture,
// sleep, elapsed time) so tests run it on a fake clock; wait_settle binds them to
// the screen and the steady clock. Runs on the calling thread and blocks it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "win_cap/frame.h"

namespace hv::longshot {

struct SettleIo {
    std::function<std::optional<Frame>()> capture;  // nullopt when the capture failed
    std::function<void(uint64_t ms)> sleep_ms;
    std::function<uint64_t()> elapsed_ms;           // since the wait began
};

// Sleeps 250 ms and captures; then polls every 30 ms until three consecutive
// comparisons differ by less than 2.0 (sampled as mean_frame_diff does) once at
// least 400 ms have passed, or until `wait_ms` has passed (tested before every
// poll), or a capture fails. A frame of another size restarts the comparison
// without resetting the still count.
void wait_settle_with(const SettleIo& io, uint64_t wait_ms);

// The same on the screen rectangle `r` (physical pixels).
void wait_settle(const Region& r, uint64_t wait_ms);

}  // namespace hv::longshot
