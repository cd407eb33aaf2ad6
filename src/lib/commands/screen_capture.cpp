// Commands of the screen capture and the region selection: one framed shot of the
// live screen (wx_capture_frame) and the mask over the frozen snapshot
// (wx_mask_prepare, wx_mask_fit, wx_mask_submit, wx_mask_close,
// wx_pick_get_snapshot). The selection's steps live in lib/region_select; this file
// binds them to the capture and the encoder of win_cap. wx_mask_prepare's snapshot
// is taken on the image lane (lib/work_lane.h).
#include "lib/commands/args.h"
#include "lib/commands/register_all.h"
#include "lib/region_select.h"
#include "lib/work_lane.h"
#include "win_cap/capture.h"
#include "win_cap/png_encode.h"

namespace hv::cmd {
namespace {

SnapshotCamera win_cap_camera() {
    SnapshotCamera cam;
    cam.capture_region = [](const Region& r) { return capture_region(r); };
    cam.capture_virtual_desktop = [] { return capture_virtual_desktop(); };
    cam.virtual_origin = [] {
        auto vd = virtual_desktop();
        return vd ? PhysPoint{vd->x, vd->y} : PhysPoint{0, 0};
    };
    cam.encode_png_b64 = [](const Frame& f) { return encode_png_b64(f); };
    return cam;
}

// The framed shot as {png, width, height}; nothing is kept or written to disk.
Result<json> capture_frame(const RegionArgs& a, CommandContext&) {
    if (a.w <= 0 || a.h <= 0) return Error{"截图区域无效"};
    if (Status st = check_capture_budget({a.x, a.y, a.w, a.h}); !st) return st.error();
    auto frame = capture_region(Region{a.x, a.y, a.w, a.h});
    if (!frame) return frame.error();
    auto png = encode_png_b64(*frame);
    if (!png) return png.error();
    return json{{"png", std::move(*png)}, {"width", frame->width}, {"height", frame->height}};
}

// The snapshot of a whole monitor is a capture and a PNG of several megabytes:
// they run on the image lane, between hiding and showing "wx_pick" on the event
// loop, and the answer comes once it is shown again.
void mask_prepare_off_loop(NoArgs, CommandContext& ctx, Reply reply) {
    const SnapshotPlan plan = mask_prepare_begin(ctx.app);
    AppHost* app = &ctx.app;
    SnapshotState* state = &ctx.state;
    auto finish = [app, reply] {
        mask_prepare_end(*app);
        reply(json(nullptr));
    };
    const bool posted = image_lane().post([app, state, plan, finish] {
        try {
            mask_snapshot(*state, win_cap_camera(), plan);
        } catch (...) {
            // Never fails: the old snapshot stays, as after a failed capture.
        }
        app->run_on_main(finish);
    });
    if (!posted) {
        mask_snapshot(*state, win_cap_camera(), plan);
        finish();
    }
}

}  // namespace

void register_screen_capture(CommandTable& t) {
    t.add("wx_capture_frame", capture_frame);
    t.add("wx_mask_prepare", mask_prepare_off_loop);
    t.add("wx_mask_fit", [](const NoArgs&, CommandContext& ctx) -> Result<json> {
        mask_fit(ctx.app);
        return json(nullptr);
    });
    t.add("wx_mask_submit", [](const RegionArgs& a, CommandContext& ctx) -> Result<json> {
        mask_submit(ctx.app, Region{a.x, a.y, a.w, a.h});
        return json(nullptr);
    });
    t.add("wx_mask_close", [](const NoArgs&, CommandContext& ctx) -> Result<json> {
        mask_close(ctx.app);
        return json(nullptr);
    });
    t.add("wx_pick_get_snapshot", [](const NoArgs&, CommandContext& ctx) -> Result<json> {
        return snapshot_json(ctx.state);
    });
}

}  // namespace hv::cmd
