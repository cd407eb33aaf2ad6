// Long-screenshot commands: the wheel (wx_focus, wx_scroll), stitching of a
// page's frames (wx_stitch_frames), the native long screenshot (wx_long_shot) and
// the stitch probe. The wheel commands and wx_long_shot answer from a small worker
// pool of their own; stitching, the probe and the viewer's file answer from the
// image lane (lib/work_lane.h). wx_view_image opens a frame of the long-screenshot
// viewer in the desktop's image viewer ("系统看图").
#include <atomic>
#include <exception>

#include "lib/commands/args.h"
#include "lib/commands/register_all.h"
#include "lib/esc_hook.h"
#include "lib/work_lane.h"
#include "longshot/external_stitcher.h"
#include "longshot/long_shot.h"
#include "longshot/scroll.h"
#include "longshot/stitch_command.h"
#include "longshot/stitch_probe.h"
#include "longshot/view_file.h"
#include "platform/folder_opener.h"
#include "platform/key_hook.h"

namespace hv::cmd {
namespace {

struct ScrollArgs {
    int32_t x, y, w, h;
    int32_t px;  // required, not used
    std::optional<uint64_t> wait_ms;
    static ScrollArgs read(ArgReader& r) {
        return {r.integer("x"), r.integer("y"), r.integer("w"), r.integer("h"), r.integer("px"), r.opt_unsigned64("waitMs")};
    }
};

struct LongShotArgs {
    int32_t x, y, w, h;
    std::optional<uint64_t> settle_ms;
    std::optional<int32_t> wheel_steps;
    std::optional<uint64_t> max_frames;
    std::optional<uint64_t> max_height;
    static LongShotArgs read(ArgReader& r) {
        return {r.integer("x"), r.integer("y"), r.integer("w"), r.integer("h"), r.opt_unsigned64("settleMs"),
                r.opt_integer("wheelSteps"), r.opt_unsigned64("maxFrames"), r.opt_unsigned64("maxHeight")};
    }
};

struct FramesArgs {
    std::vector<std::string> frames;
    static FramesArgs read(ArgReader& r) { return {r.text_list("frames")}; }
};

struct ViewImageArgs {
    std::string png;  // base64 text of the PNG, without a "data:" header
    static ViewImageArgs read(ArgReader& r) { return {r.text("png")}; }
};

struct StitchFramesArgs {
    std::vector<std::string> frames;
    std::optional<uint64_t> max_height;
    std::optional<int32_t> scroll_px;
    static StitchFramesArgs read(ArgReader& r) {
        return {r.text_list("frames"), r.opt_unsigned64("maxHeight"), r.opt_integer("scrollPx")};
    }
};

WorkLane& blocking_pool() {
    static WorkLane* pool = new WorkLane(2);  // outlives every job: never destroyed
    return *pool;
}

// One native long screenshot at a time: two would share the cursor, the wheel and
// the scroll step's stored frame.
std::atomic<bool> g_long_shot_running{false};

longshot::ExternalStitcherConfig stitcher_config(const CommandContext& ctx) {
    longshot::ExternalStitcherConfig cfg;
    cfg.temp_root = ctx.app.paths().temp_dir;
    return cfg;
}

// The wheel commands pause and wait for the picture to settle. They answer from
// the pool (see register_longshot): on the event loop they would freeze the
// program's own windows, whose wheel input and painting then wait until the step
// is over, so a scroll area of ours moved only after its frame was taken.
Result<json> focus(const RegionArgs& a, CommandContext&) {
    auto st = longshot::focus_region(Region{a.x, a.y, a.w, a.h});
    if (!st) return st.error();
    return json(nullptr);
}

Result<json> scroll(const ScrollArgs& a, CommandContext&) {
    auto r = longshot::scroll_step(Region{a.x, a.y, a.w, a.h}, a.wait_ms.value_or(600));
    if (!r) return r.error();
    return json(*r);
}

Result<json> stitch_frames(const StitchFramesArgs& a, CommandContext& ctx) {
    if (Status st = check_pixel_budget(png_frames_pixels(a.frames), kFramesPixelBudget); !st) return st.error();
    return longshot::stitch_frames_command(a.frames, a.max_height, a.scroll_px, stitcher_config(ctx),
                                           longshot::system_stitch_log());
}

Result<json> view_image(const ViewImageArgs& a, CommandContext& ctx) {
    if (Status st = check_pixel_budget(png_frames_pixels({a.png}), kFramesPixelBudget); !st) return st.error();
    auto path = longshot::write_view_png(a.png, ctx.app.paths().temp_dir);
    if (!path) return path.error();
    if (Status st = platform::open_file(*path); !st) return Error::with("打开系统看图失败: ", st.error_text());
    return json(*path);
}

void long_shot(LongShotArgs a, CommandContext& ctx, Reply reply) {
    bool idle = false;
    if (!g_long_shot_running.compare_exchange_strong(idle, true)) return reply(Error{"已有滚动截图在进行中"});
    AppHost* app = &ctx.app;
    longshot::LongShotHooks hooks;
    hooks.external = stitcher_config(ctx);
    hooks.progress = [app](uint64_t frames, uint64_t height) {
        app->emit("wx-longshot-progress", json::array({frames, height}));
    };
    const uint64_t esc_at_start = esc_press_count();
    hooks.stop_requested = [esc_at_start] { return esc_press_count() != esc_at_start; };
    const longshot::LongShotOptions opts = longshot::long_shot_options(a.settle_ms, a.max_frames, a.max_height);

    const bool posted = blocking_pool().post([a, opts, hooks = std::move(hooks), reply] {
        Result<json> answer = Error{""};
        try {
            auto r = longshot::capture_long_shot(Region{a.x, a.y, a.w, a.h}, opts, hooks);
            answer = r ? Result<json>(longshot::to_json(*r)) : Result<json>(r.error());
        } catch (const std::exception& e) {
            answer = Error::with("滚动截图任务异常: ", e.what());
        } catch (...) {
            answer = Error{"滚动截图任务异常: unknown failure"};
        }
        g_long_shot_running.store(false);
        reply(std::move(answer));
    });
    if (!posted) {
        g_long_shot_running.store(false);
        reply(Error{"滚动截图任务异常: no worker thread"});
    }
}

}  // namespace

void register_longshot(CommandTable& t) {
    // The desktop's Esc watch, for the hook that setup starts after this table.
    set_esc_watch_opener([] { return platform::open_esc_watch(""); });

    t.add("wx_focus", on_lane(blocking_pool(), "wx_focus", focus));
    t.add("wx_scroll", on_lane(blocking_pool(), "wx_scroll", scroll));
    t.add("wx_stitch_frames", on_lane(image_lane(), "wx_stitch_frames", stitch_frames));
    t.add("wx_long_shot", long_shot);
    t.add("wx_view_image", on_lane(image_lane(), "wx_view_image", view_image));
    t.add("wx_stitch_probe", on_lane(image_lane(), "wx_stitch_probe", [](const FramesArgs& a, CommandContext&) -> Result<json> {
              if (Status st = check_pixel_budget(png_frames_pixels(a.frames), kFramesPixelBudget); !st) return st.error();
              return longshot::stitch_probe(a.frames);
          }));
}

}  // namespace hv::cmd
