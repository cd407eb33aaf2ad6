#include "lib/region_select.h"

#include <cmath>
#include <limits>

#include "core/pixels.h"

namespace hv {
namespace {

// Rounds half away from zero into the unsigned 32-bit range; NaN gives 0.
uint32_t round_to_u32(double v) {
    if (std::isnan(v) || v <= 0) return 0;
    double r = std::round(v);
    if (r >= double(std::numeric_limits<uint32_t>::max())) return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(r);
}

void set_pick_visible(AppHost& app, bool visible) {
    if (auto w = app.window(kPickWindowLabel)) (void)(visible ? w->show() : w->hide());
}

void close_mask(AppHost& app) {
    if (auto w = app.window(kMaskWindowLabel)) (void)w->close();
}

// Stores a capture's outcome. SnapshotState replaces all three parts in one call,
// so the parts this outcome leaves alone are read back and stored unchanged.
void store(SnapshotState& state, const Result<Frame>& shot, const SnapshotCamera& cam, PhysPoint origin) {
    std::string b64 = state.png_b64();
    auto [w, h] = state.size();
    if (shot) {
        w = shot->width;
        h = shot->height;
        if (auto enc = cam.encode_png_b64(*shot)) b64 = std::move(*enc);
    }
    state.set(std::move(b64), w, h, origin.x, origin.y);
}

}  // namespace

SnapshotPlan mask_prepare_begin(AppHost& app) {
    set_pick_visible(app, false);
    SnapshotPlan plan;
    auto mon = app.primary_monitor();
    if (mon && *mon) {
        const MonitorInfo& m = **mon;
        // A monitor too wide for the signed range cannot be captured anyway; the
        // capture then fails with its own text and only the origin is stored.
        const int32_t w = m.w > uint32_t(INT32_MAX) ? 0 : int32_t(m.w);
        const int32_t h = m.h > uint32_t(INT32_MAX) ? 0 : int32_t(m.h);
        plan.monitor = Region{m.x, m.y, w, h};
    }
    return plan;
}

void mask_snapshot(SnapshotState& state, const SnapshotCamera& cam, const SnapshotPlan& plan) {
    if (plan.monitor) {
        Result<Frame> shot = cam.capture_region(*plan.monitor);
        store(state, shot, cam, PhysPoint{plan.monitor->x, plan.monitor->y});
    } else {
        Result<Frame> shot = cam.capture_virtual_desktop();
        store(state, shot, cam, cam.virtual_origin());
    }
}

void mask_prepare_end(AppHost& app) { set_pick_visible(app, true); }

void mask_prepare(AppHost& app, SnapshotState& state, const SnapshotCamera& cam) {
    const SnapshotPlan plan = mask_prepare_begin(app);
    mask_snapshot(state, cam, plan);
    mask_prepare_end(app);
}

void mask_fit(AppHost& app) {
    double x = 0, y = 0, w = 1920, h = 1080, s = 1.0;
    auto mon = app.primary_monitor();
    if (mon && *mon) {
        const MonitorInfo& m = **mon;
        x = m.x, y = m.y, w = m.w, h = m.h;
        // A scale the shell could not read properly is taken as 1 rather than
        // dividing by zero.
        s = std::isfinite(m.scale) && m.scale > 0 ? m.scale : 1.0;
    }
    auto win = app.window(kMaskWindowLabel);
    if (!win) return;
    (void)win->set_position_logical(round_to_i32(x / s), round_to_i32(y / s));
    (void)win->set_size_logical(round_to_u32(w / s), round_to_u32(h / s));
    (void)win->show();
    (void)win->set_focus();
    (void)win->set_always_on_top(true);
}

void mask_submit(AppHost& app, const Region& r) {
    app.emit(kMaskRegionEvent, nlohmann::json{{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}});
    close_mask(app);
}

void mask_close(AppHost& app) {
    app.emit(kMaskCancelEvent, nullptr);
    close_mask(app);
}

nlohmann::json snapshot_json(const SnapshotState& state) {
    auto [w, h] = state.size();
    auto [ox, oy] = state.origin();
    return nlohmann::json{{"b64", state.png_b64()}, {"w", w}, {"h", h}, {"ox", ox}, {"oy", oy}};
}

}  // namespace hv
