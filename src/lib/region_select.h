// The region selection over a frozen screen: the snapshot of the primary monitor
// kept in SnapshotState, the placement of the full-screen mask window "wx_mask"
// over that monitor, and the events that hand the chosen rectangle (or the cancel)
// to every window.
//
// What it leaves to others: the pixels and the PNG (win_cap, reached through
// SnapshotCamera so this module stays free of the screen), the mask page (web/),
// and argument decoding (the command table). Runs on the event-loop thread, but for
// the snapshot's capture and encoding, which may run on a worker; every window
// request's failure is ignored, as the selection must go on without it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "lib/app_host.h"
#include "core/result.h"
#include "lib/snapshot_state.h"
#include "win_cap/frame.h"

namespace hv {

inline constexpr const char* kMaskWindowLabel = "wx_mask";
inline constexpr const char* kPickWindowLabel = "wx_pick";
inline constexpr const char* kMaskRegionEvent = "wx-mask-region";
inline constexpr const char* kMaskCancelEvent = "wx-mask-cancel";

// The screen work of a snapshot, bound by the commands layer to capture and
// encoding. Rectangles and origins in physical pixels of the virtual screen.
struct SnapshotCamera {
    std::function<Result<Frame>(const Region&)> capture_region;
    std::function<Result<Frame>()> capture_virtual_desktop;
    std::function<PhysPoint()> virtual_origin;  // the desktop's top-left, read when asked
    std::function<Result<std::string>(const Frame&)> encode_png_b64;
};

// Hides "wx_pick" while the primary monitor (or, when none is known, the whole
// virtual desktop) is captured into `state`, then shows it again. Never fails: a
// failed capture keeps the old size and image, a failed encoding the old image;
// the origin is always replaced.
void mask_prepare(AppHost& app, SnapshotState& state, const SnapshotCamera& cam);

// mask_prepare in its three steps, for a caller that captures off the event loop:
// `mask_prepare_begin` hides "wx_pick" and reads where to capture (event loop),
// `mask_snapshot` captures and stores (any thread), `mask_prepare_end` shows
// "wx_pick" again (event loop).
struct SnapshotPlan {
    std::optional<Region> monitor;  // the primary monitor; none: the virtual desktop
};
SnapshotPlan mask_prepare_begin(AppHost& app);
void mask_snapshot(SnapshotState& state, const SnapshotCamera& cam, const SnapshotPlan& plan);
void mask_prepare_end(AppHost& app);

// Lays "wx_mask" over the primary monitor (1920 × 1080 at 0, 0, scale 1 when no
// monitor is known), shows and focuses it and keeps it on top.
void mask_fit(AppHost& app);

// Emits "wx-mask-region" with the rectangle, unchecked, then closes "wx_mask".
void mask_submit(AppHost& app, const Region& r);

// Emits "wx-mask-cancel" (payload null) on every call, then closes "wx_mask".
void mask_close(AppHost& app);

// {b64, w, h, ox, oy} of the last snapshot ("" and zeros before the first).
nlohmann::json snapshot_json(const SnapshotState& state);

}  // namespace hv
