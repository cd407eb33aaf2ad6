/*
 * Scrolls the content of a screen region with the mouse wheel and measures from captures how far
 * it went. A step learns the distance of a notch if the process has none, takes the previous frame
 * out of the shared slot, deducts movement already made, turns the wheel, waits for the picture to
 * settle and measures against that frame. A clear shortfall earns one more pass, and the newest
 * capture goes back into the slot for the next step. The notch distance (an atomic) and the fixed
 * bars last seen (under a mutex) are shared by the whole process.
 */
#include "longshot/scroll.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "longshot/grey_frame.h"
#include "longshot/settle.h"
#include "longshot/shift_measure.h"
#include "longshot/stitch_log.h"
#include "platform/wheel.h"
#include "win_cap/capture.h"

namespace hv::longshot {
namespace {

constexpr const char* kBadRegion = "区域无效";
constexpr const char* kWheelRefused = "发送滚轮事件失败（可能被系统输入隔离拦截）";

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string fmt(const char* f, auto... v) {
    char buf[512];
    int n = std::snprintf(buf, sizeof buf, f, v...);
    // snprintf returns the length it wanted, which can exceed the buffer, or a negative number on
    // error; the clamp limits the string to 0..511 bytes.
    return std::string(buf, size_t(std::clamp(n, 0, int(sizeof buf) - 1)));
}

// The inclusive test of the cursor against the region; sums in 32-bit as the
// region's own arithmetic, widened so that a huge region cannot wrap.
bool cursor_inside(const Region& r) {
    const auto [x, y, w, h] = r;
    auto c = platform::desktop_input().cursor();
    if (!c) return false;
    const int64_t cx = c->x, cy = c->y;
    return x <= cx && cx <= int64_t(x) + w && y <= cy && cy <= int64_t(y) + h;
}

// Drops the error, for the places where a failed capture only skips a measurement or ends the
// passes. Calibration calls capture_region directly because it reports the message.
std::optional<Frame> capture(const Region& r) {
    auto f = capture_region(r);
    if (!f) return std::nullopt;
    return std::move(f).value();
}

}  // namespace

std::atomic<int32_t>& notch_px_x100() {
    static std::atomic<int32_t> v{0};
    return v;
}

float scroll_target(int32_t h, uint32_t fixed) {
    // The minimum is taken in 64 bits so that a huge unsigned count cannot turn negative. For h =
    // 900 and fixed = 120, 780 rows move, 200 are kept and the target is 580; for h = 130 the
    // difference is −10 and the target becomes 1.
    const int32_t moving = h - int32_t(std::min<int64_t>(fixed, h / 2));
    const int32_t keep = std::clamp(moving / 3, 140, 200);
    return std::max(float(moving) - float(keep), 1.0f);
}

namespace {

// Fixed bars seen by the last measurement that found a shift, with the size of
// the region they were measured in.
struct SeenBars {
    int32_t w = 0, h = 0;
    uint32_t rows = 0;
};
std::mutex g_bars_lock;
SeenBars g_bars;

uint32_t bars_for(int32_t w, int32_t h) {
    std::lock_guard<std::mutex> lock(g_bars_lock);
    return g_bars.w == w && g_bars.h == h ? g_bars.rows : 0;
}

void remember_bars(int32_t w, int32_t h, const ShiftOutcome& o) {
    // A still picture reports its whole height as fixed, which would shrink the next target, so
    // only a measured shift updates the bars.
    if (o.motion != Motion::Moved) return;
    std::lock_guard<std::mutex> lock(g_bars_lock);
    g_bars = {w, h, o.fixed_top + o.fixed_bottom};
}

}  // namespace

void forget_fixed_bars() {
    std::lock_guard<std::mutex> lock(g_bars_lock);
    g_bars = {};
}

// Converting a float outside the int range is undefined, so the bounds are tested first, in
// double, which holds both limits exactly.
int32_t floor_saturated(float v) {
    const double f = std::floor(double(v));
    if (std::isnan(f)) return 0;
    if (f >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (f <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return int32_t(f);
}

Status focus_region(const Region& r) {
    const auto [x, y, w, h] = r;
    if (w <= 0 || h <= 0) return Error{kBadRegion};
    const int32_t cx = x + w / 2, cy = y + h / 2;
    platform::DesktopInput& in = platform::desktop_input();
    (void)in.set_cursor(cx, cy);
    sleep_ms(60);
    auto found = in.activate_window_at(cx, cy);
    if (found && *found) sleep_ms(60);
    return ok_status();
}

Result<bool> send_wheel(const Region& r, int32_t notches) {
    // Tested once, before the first notch. A refusal later in the loop returns the error although
    // earlier notches have already been sent.
    if (!cursor_inside(r)) return false;
    platform::DesktopInput& in = platform::desktop_input();
    for (int32_t i = 0; i < notches; ++i) {
        if (!in.wheel_notch_down()) return Error{kWheelRefused};
        sleep_ms(14);
    }
    return true;
}

Result<bool> scroll_step(const Region& r, uint64_t wait_ms) {
    const auto [x, y, w, h] = r;
    if (w <= 0 || h <= 0) return Error{kBadRegion};
    if (!cursor_inside(r)) return false;

    // Calibration, while the process has no measured notch distance.
    int32_t hundredths = notch_px_x100().load(std::memory_order_relaxed);
    // Pixels the calibration itself scrolled, deducted from this step's target below.
    float C = 0;
    if (hundredths <= 0) {
        auto before = capture_region(r);
        if (!before) return before.error();
        auto sent = send_wheel(r, 2);
        if (!sent) return sent.error();
        wait_settle(r, wait_ms);
        auto after = capture_region(r);
        if (!after) return after.error();
        if (mean_frame_diff(*before, *after) < 3.0f) {
            stitch_log("scroll: 标定滚轮 2 档画面未动（不响应/已到顶）");
            // One pixel per notch, for this step only: it is not stored, so the next step
            // calibrates again.
            hundredths = 100;
        } else if (ShiftOutcome m = measure_motion(to_grey(*before), to_grey(*after)); m.motion == Motion::Moved) {
            const int32_t k = m.shift;
            // Two notches were sent, so 240 px become 12000 hundredths, or 120 px per notch. The
            // floor of 100 keeps the stored value above 0, which means uncalibrated.
            hundredths = std::max(int32_t(int64_t(k) * 100 / 2), 100);
            notch_px_x100().store(hundredths, std::memory_order_relaxed);
            C = float(k);
            remember_bars(w, h, m);
            stitch_log(fmt("scroll: 标定完成，2 档实测 %dpx（每档 %.1fpx）", k, double(hundredths) / 100.0));
        } else {
            stitch_log("scroll: 标定未通过，按保守 35px/档 估算（含标定 2 档记账）");
            // An estimate that is not stored either; C books the two notches already sent at 35 px
            // each.
            hundredths = 3500;
            C = 70.0f;
        }
    }

    // The overlap is kept in the moving content: a fixed title bar and input box
    // overlap every frame and prove nothing about where the next one lies.
    float T = scroll_target(h, bars_for(w, h));
    // Taking the frame empties the slot, so it is held here until a store puts one back.
    std::optional<Frame> L = take_last_frame();

    // Pre-check: a late wheel from the previous step may have moved the picture.
    float E = 0;
    if (auto pre = capture(r)) {
        auto k = measure_since_last(L, to_grey(*pre));
        if (k && *k >= 1) {
            E = float(*k);
            stitch_log(fmt("scroll: 上次滚轮有延迟，本次预检发现额外已滚 %dpx，从预算扣除", *k));
        }
    }

    const float P = std::max(float(hundredths) / 100.0f, 1.0f);
    // With T = 580, C = 240, E = 0 and P = 120, B is 2.83, its floor 2, and n ends as 1. The notch
    // held back guards against overshoot, since the second pass can add distance but not take it
    // back. The test for the minimum prevents an overflow in n − 1.
    const float B = std::max(T - C - E, 0.0f) / P;
    int32_t n = floor_saturated(B);
    n = n == std::numeric_limits<int32_t>::min() ? n : n - 1;
    float D = E;
    std::optional<Frame> final_frame;

    for (int pass = 0; pass < 2; ++pass) {
        // At least one notch goes out even when the budget is used up, and at most 60 in a pass.
        auto sent = send_wheel(r, std::clamp(n, 1, 60));
        if (!sent) return sent.error();
        if (!*sent) {
            // The old frame goes back so that the next step still measures from it.
            store_last_frame(std::move(L));
            return false;
        }
        wait_settle(r, wait_ms);
        auto frame = capture(r);
        if (!frame) break;
        const ShiftOutcome m = motion_since_last(L, to_grey(*frame));
        const std::optional<int32_t> s = m.motion == Motion::Moved ? std::optional<int32_t>(m.shift) : std::nullopt;
        D = float(s ? *s : 0) + E;
        final_frame = std::move(frame);
        // Must run before the target is computed again below, which then uses the bars just seen.
        remember_bars(w, h, m);
        if (pass > 0) break;
        if (!s) {
            stitch_log("scroll: 滚后画面无可测位移（已到底/内容太空），不再补发");
            break;
        }
        T = scroll_target(h, bars_for(w, h));
        // A gap under 0.8 of a notch is left alone. At P = 120 the limit is 96 px; a gap of 100
        // floors to 0 notches, which the clamp in send_wheel's argument raises to 1.
        if (T - D >= 0.8f * P) {
            n = floor_saturated((T - D) / P);
            stitch_log(fmt("scroll: 本轮实测仅 %.0fpx（目标 %.0fpx），按需求补发 %d 档", double(D), double(T), n));
            continue;
        }
        break;
    }

    if (final_frame) store_last_frame(std::move(final_frame));
    stitch_log(fmt("scroll: 实测位移 %.0fpx / 目标 %.0fpx（预计剩余重叠 %lldpx）", double(D), double(T),
                   (long long)std::llround(double(h) - double(D))));
    return true;
}

}  // namespace hv::longshot
