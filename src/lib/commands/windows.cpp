// Window commands: placement, geometry and drag. Bodies run on the event-loop
// thread; ctx.window() is the calling window.
#include "lib/commands/contract.h"
#include "lib/commands/register_all.h"
#include "lib/drag_follower.h"
#include "lib/placement.h"
#include "lib/window_geometry.h"
#include "platform/pointer.h"

namespace hv::cmd {
namespace {

// The calling window has always been closed when it is missing; a quiet null then,
// like every other failure of these commands.
template <class F>
Result<json> with_caller(CommandContext& ctx, F f) {
    if (std::shared_ptr<WindowHost> w = ctx.window()) f(*w);
    return json(nullptr);
}

}  // namespace

void register_windows(CommandTable& t) {
    t.bind<NoArgs>("win_main_rect", [](const NoArgs&, CommandContext& ctx) -> Result<json> {
        Result<MainWindowRect> r = win_main_rect(ctx.app);
        if (!r.ok()) return r.error();
        return to_json(r.value());
    });
    t.bind<NoArgs>("wx_screen_size",
                   [](const NoArgs&, CommandContext& ctx) -> Result<json> { return to_json(wx_screen_size(ctx.app)); });
    t.bind<PlaceSideArgs>("wx_win_place_side", [](const PlaceSideArgs& a, CommandContext& ctx) {
        return with_caller(ctx, [&](WindowHost& w) { place_tool_window(ctx.app, w, a.w, a.h, a.side, a.force.value_or(false)); });
    });
    t.bind<PlaceBesideArgs>("wx_win_place_beside", [](const PlaceBesideArgs& a, CommandContext& ctx) {
        return with_caller(ctx, [&](WindowHost& w) { place_beside(w, a.rx, a.ry, a.rw, a.w, a.h); });
    });
    t.bind<NoArgs>("wx_win_fullscreen", [](const NoArgs&, CommandContext& ctx) {
        return with_caller(ctx, [](WindowHost& w) { wx_win_fullscreen(w); });
    });
    t.bind<WinRestoreArgs>("wx_win_restore", [](const WinRestoreArgs& a, CommandContext& ctx) {
        return with_caller(ctx, [&](WindowHost& w) { wx_win_restore(w, a.x, a.y, a.w, a.h); });
    });
    t.bind<NoArgs>("win_push_bottom", [](const NoArgs&, CommandContext& ctx) -> Result<json> {
        win_push_bottom(ctx.app);
        return json(nullptr);
    });
    t.bind<NoArgs>("win_drag_start", [](const NoArgs&, CommandContext& ctx) -> Result<json> {
        std::shared_ptr<WindowHost> w = ctx.window();
        if (!w) return Error{"window not found: " + ctx.window_label};
        Result<std::shared_future<void>> started = win_drag_start(ctx.app, *w, platform::system_pointer());
        if (!started.ok()) return started.error();
        return json(nullptr);
    });
    t.bind<NoArgs>("wx_win_save_pos", [](const NoArgs&, CommandContext& ctx) {
        return with_caller(ctx, [&](WindowHost& w) { wx_win_save_pos(ctx.app, w); });
    });
    t.bind<NoArgs>("wx_win_restore_main", [](const NoArgs&, CommandContext& ctx) -> Result<json> {
        wx_win_restore_main(ctx.app);
        return json(nullptr);
    });
}

}  // namespace hv::cmd
