// Region recognition and the region-pick window: the bodies of wx_capture_region
// and wx_pick_*, with the screen, the OCR channels and time as parameters so tests
// run them on fakes. register_ocr binds them with the live dependencies; the
// capturing ones answer from the image lane (lib/work_lane.h).
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "lib/command_table.h"
#include "lib/commands/args.h"
#include "ocr/outcome.h"
#include "win_cap/frame.h"

namespace hv {
class WorkLane;
}

namespace hv::cmd {

struct PickOcrArgs {
    int32_t x, y, w, h;
    std::string ocr_endpoint;
    std::optional<std::string> prefer;
    static PickOcrArgs read(ArgReader& r) {
        return {r.integer("x"), r.integer("y"), r.integer("w"), r.integer("h"), r.text("ocrEndpoint"), r.opt_text("prefer")};
    }
};

struct CaptureRegionArgs {
    int32_t x, y, w, h;
    std::string ocr_endpoint;
    std::optional<uint32_t> ocr_width;
    std::optional<std::string> prefer;
    std::optional<bool> enhance;
    std::optional<bool> binarize;
    std::optional<float> min_text_px;
    static CaptureRegionArgs read(ArgReader& r) {
        return {r.integer("x"),          r.integer("y"),          r.integer("w"),
                r.integer("h"),          r.text("ocrEndpoint"),   r.opt_unsigned32("ocrWidth"),
                r.opt_text("prefer"),    r.opt_boolean("enhance"), r.opt_boolean("binarize"),
                r.opt_real("minTextPx")};
    }
};

struct OcrCommandDeps {
    std::function<Result<Frame>(const Region& r)> capture;
    std::function<Result<OcrOutcome>(const Frame&, std::string_view endpoint, std::string_view prefer)> recognise;
    std::function<Result<std::string>(const Frame&)> png_b64;
    std::function<Frame(const Frame&, uint32_t width)> resize_to_width;
    std::function<void(std::chrono::milliseconds)> sleep;
    // Runs `fn` on a thread of its own; false when no thread could be started.
    std::function<bool(std::function<void()> fn)> start_thread;
};

// Real capture, channels (behind a cache of unchanged pictures), encoder, time.
const OcrCommandDeps& live_ocr_deps();

Result<json> capture_region_ocr(const CaptureRegionArgs& a, const OcrCommandDeps& d);
Result<json> pick_region_ocr(const PickOcrArgs& a, const OcrCommandDeps& d);
Result<json> pick_preview(const RegionArgs& a, const OcrCommandDeps& d);
Result<json> pick_open(CommandContext& ctx, const OcrCommandDeps& d);
Result<json> pick_show(CommandContext& ctx);
Result<json> pick_close(CommandContext& ctx);
Result<json> pick_submit(const RegionArgs& a, CommandContext& ctx);

// wx_capture_region, wx_pick_ocr and wx_pick_preview run on `lane`.
void register_ocr_with(CommandTable& t, const OcrCommandDeps& d, WorkLane& lane);

}  // namespace hv::cmd
