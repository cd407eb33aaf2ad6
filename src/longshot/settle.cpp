/*
 * Blocks until successive captures of a screen region stop differing or the time runs out. One
 * function holds the loop and touches the outside only through its callbacks; the other supplies
 * the real ones.
 */
#include "longshot/settle.h"

#include <chrono>
#include <thread>

#include "longshot/grey_frame.h"
#include "win_cap/capture.h"

namespace hv::longshot {

void wait_settle_with(const SettleIo& io, uint64_t wait_ms) {
    io.sleep_ms(250);
    std::optional<Frame> prev = io.capture();
    if (!prev || prev->empty()) return;
    uint32_t still = 0;
    for (;;) {
        // The first sleep comes before this test, so a wait_ms of 100 still costs at least 250 ms.
        if (io.elapsed_ms() >= wait_ms) return;
        io.sleep_ms(30);
        std::optional<Frame> cur = io.capture();
        if (!cur) return;
        if (cur->width != prev->width || cur->height != prev->height) {
            prev = std::move(cur);
            continue;
        }
        if (cur->bgra.size() == prev->bgra.size() && cur->bgra.size() >= 4 && mean_frame_diff(*prev, *cur) < 2.0f) {
            // Still comparisons count before 400 ms too, so the first one past that mark can end
            // the wait.
            if (++still >= 3 && io.elapsed_ms() >= 400) return;
        } else {
            still = 0;
        }
        prev = std::move(cur);
    }
}

void wait_settle(const Region& r, uint64_t wait_ms) {
    const auto start = std::chrono::steady_clock::now();
    SettleIo io{
        [&]() -> std::optional<Frame> {
            auto f = capture_region(r);
            if (!f) return std::nullopt;
            return std::move(f).value();
        },
        [](uint64_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); },
        [&]() -> uint64_t {
            return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
        },
    };
    wait_settle_with(io, wait_ms);
}

}  // namespace hv::longshot
