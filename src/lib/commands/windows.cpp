// Window commands: placement, geometry and drag. Bodies run on the event-loop
// thread; ctx.window() is the calling window.
#include <optional>
#include <string>

#include "lib/commands/register_all.h"
#include "lib/drag_follower.h"
#include "lib/placement.h"
#include "lib/window_geometry.h"
#include "platform/pointer.h"

namespace hv::cmd {
namespace {

// x and y are signed so that a window left of or above the desktop's origin can be put back at its
// negative position; w and h are unsigned.
struct WinRestoreArgs {
    int32_t x, y;
    uint32_t w, h;
    static WinRestoreArgs read(ArgReader& r) { return {r.integer("x"), r.integer("y"), r.unsigned32("w"), r.unsigned32("h")}; }
};

// An absent `side` reaches place_tool_window as an empty optional, so that function can tell "not
// given" from a given text. An absent `force` becomes false at registration.
struct PlaceSideArgs {
    uint32_t w, h;
    std::optional<std::string> side;
    std::optional<bool> force;
    static PlaceSideArgs read(ArgReader& r) {
        return {r.unsigned32("w"), r.unsigned32("h"), r.opt_text("side"), r.opt_boolean("force")};
    }
};

struct PlaceBesideArgs {
    int32_t rx, ry, rw, rh;  // rh required, not used
    uint32_t w, h;
    static PlaceBesideArgs read(ArgReader& r) {
        // The values fill the members by position, so this order must follow the declarations:
        // swapping rx and ry here would still compile.
        return {r.integer("rx"), r.integer("ry"), r.integer("rw"), r.integer("rh"), r.unsigned32("w"), r.unsigned32("h")};
    }
};

// The calling window has always been closed when it is missing; a quiet null then,
// like every other failure of these commands.
template <class F>
Result<json> with_caller(CommandContext& ctx, F f) {
    // `w` holds a share of the window host until `f` returns, so the reference stays valid even if
    // the window is closed meanwhile. `f` must not keep that reference, and whatever it returns is
    // dropped.
    if (std::shared_ptr<WindowHost> w = ctx.window()) f(*w);
    return json(nullptr);
}

}  // namespace

// Bodies that return plain json, or json on one path and an error on another, spell out
// Result<json>; those that end in with_caller deduce it.
void register_windows(CommandTable& t) {
    t.add("win_main_rect", [](const NoArgs&, CommandContext& ctx) -> Result<json> {
        Result<MainWindowRect> r = win_main_rect(ctx.app);
        if (!r.ok()) return r.error();
        return to_json(r.value());
    });
    t.add("wx_screen_size",
                   [](const NoArgs&, CommandContext& ctx) -> Result<json> { return to_json(wx_screen_size(ctx.app)); });
    t.add("wx_win_place_side", [](const PlaceSideArgs& a, CommandContext& ctx) {
        // Capturing by reference works because with_caller runs the lambda before it returns.
        return with_caller(ctx, [&](WindowHost& w) { place_tool_window(ctx.app, w, a.w, a.h, a.side, a.force.value_or(false)); });
    });
    t.add("wx_win_place_beside", [](const PlaceBesideArgs& a, CommandContext& ctx) {
        return with_caller(ctx, [&](WindowHost& w) { place_beside(w, a.rx, a.ry, a.rw, a.w, a.h); });
    });
    t.add("wx_win_fullscreen", [](const NoArgs&, CommandContext& ctx) {
        return with_caller(ctx, [](WindowHost& w) { wx_win_fullscreen(w); });
    });
    t.add("wx_win_restore", [](const WinRestoreArgs& a, CommandContext& ctx) {
        return with_caller(ctx, [&](WindowHost& w) { wx_win_restore(w, a.x, a.y, a.w, a.h); });
    });
    // Works from the application alone, so it answers null even when the calling window is gone.
    t.add("win_push_bottom", [](const NoArgs&, CommandContext& ctx) -> Result<json> {
        win_push_bottom(ctx.app);
        return json(nullptr);
    });
    t.add("win_drag_start", [](const NoArgs&, CommandContext& ctx) -> Result<json> {
        std::shared_ptr<WindowHost> w = ctx.window();
        // A missing window is an error here, unlike in with_caller, so the page learns that no
        // drag began.
        if (!w) return Error{"window not found: " + ctx.window_label};
        // Dropping the future does not block, since it comes from a promise: the command answers
        // while the follower is still running.
        Result<std::shared_future<void>> started = win_drag_start(ctx.app, *w, platform::system_pointer());
        if (!started.ok()) return started.error();
        return json(nullptr);
    });
    t.add("wx_win_save_pos", [](const NoArgs&, CommandContext& ctx) {
        return with_caller(ctx, [&](WindowHost& w) { wx_win_save_pos(ctx.app, w); });
    });
    t.add("wx_win_restore_main", [](const NoArgs&, CommandContext& ctx) -> Result<json> {
        wx_win_restore_main(ctx.app);
        return json(nullptr);
    });
}

}  // namespace hv::cmd
