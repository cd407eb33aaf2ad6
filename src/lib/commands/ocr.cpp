/*
 * Turns a screen rectangle into recognised text and runs the window in which the rectangle is
 * picked. A recognition goes from capture through optional picture preparation to the recogniser
 * and ends as JSON; the first step that fails returns its error unchanged. The pick commands share
 * no window pointer: each looks the window up by its label, so it may be gone by any later call.
 * Submitting sends the rectangle to the main window as an event, and recognition is a separate
 * command.
 */
#include "lib/commands/ocr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include "lib/commands/register_all.h"
#include "lib/work_lane.h"
#include "ocr/ocr_frame.h"
#include "ocr_prep/prepare.h"
#include "win_cap/capture.h"
#include "win_cap/png_encode.h"

namespace hv::cmd {
namespace {

constexpr const char* kPickLabel = "wx_pick";
constexpr double kPickW = 460, kPickH = 600;

json size_of(const Frame& f) { return json::array({f.width, f.height}); }

json outcome_json(const OcrOutcome& o) { return {{"text", o.text}, {"lines", o.lines}, {"via", o.via}}; }

void log_line(const std::string& s) { std::fprintf(stderr, "%s\n", s.c_str()); }

// The right-of-work-area placement of a tool window (the same rule as the general
// tool-window placement with side "right", not forced): size capped to the work
// area less 48, never below 200; 24 from the right edge; vertically a little above
// centre, at least 24 from the top. Logical units; failures are ignored.
void place_right_of_work_area(WindowHost& w, AppHost& app, double width, double height) {
    // These values stand in when the primary monitor cannot be read, so placement still gives a
    // usable position.
    double wx = 0, wy = 0, ww = 1920, wh = 1080;
    auto mon = app.primary_monitor();
    if (mon.ok() && mon->has_value()) {
        const MonitorInfo& m = **mon;
        // The work area comes in physical pixels and is divided by the scale: 2880 wide at 1.5
        // becomes 1920. A scale of zero or less counts as 1, which keeps the division valid.
        double s = m.scale > 0 ? m.scale : 1.0;
        wx = std::round(m.work_x / s), wy = std::round(m.work_y / s);
        ww = std::round(m.work_w / s), wh = std::round(m.work_h / s);
    }
    auto fit = [](double want, double area) {
        double v = std::min(want, area - 48);
        return v <= 200 ? 200.0 : v;
    };
    int64_t w_ = int64_t(fit(width, ww)), h_ = int64_t(fit(height, wh));
    // With 460 x 600 on a 1920 x 1080 area at the origin, x is 1920 - 460 - 24 = 1436, and y is
    // 240 - 64 = 176.
    int64_t x = int64_t(wx) + int64_t(ww) - w_ - 24;
    int64_t y = int64_t(wy) + std::max<int64_t>((int64_t(wh) - h_) / 2 - int64_t(0.06 * wh), 24);
    (void)w.set_size_logical(double(w_), double(h_));
    (void)w.set_position_logical(double(x), double(y));
    (void)w.show();
}

// The describe overloads serve the log only: a value that cannot be read prints as "?" and does
// not stop the opening of the window.
std::string describe(const Result<bool>& v) { return v.ok() ? (*v ? "true" : "false") : "?"; }
std::string describe(const Result<PhysPoint>& v) {
    return v.ok() ? "(" + std::to_string(v->x) + ", " + std::to_string(v->y) + ")" : "?";
}
std::string describe(const Result<PhysSize>& v) {
    return v.ok() ? "(" + std::to_string(v->w) + ", " + std::to_string(v->h) + ")" : "?";
}

}  // namespace

const OcrCommandDeps& live_ocr_deps() {
    // Both statics are built on the first call and last until the process ends, so all users of
    // these dependencies share one cache. The lambdas can name it without capturing it because it
    // is static.
    static OcrCache cache;
    static const OcrCommandDeps deps{
        [](const Region& r) -> Result<Frame> {
            // The budget is checked first, so a region over it fails before any capture is
            // attempted.
            if (Status st = check_capture_budget(r); !st) return st.error();
            return capture_region(r);
        },
        [](const Frame& f, std::string_view endpoint, std::string_view prefer) {
            return cache.get_or_run(f, endpoint, prefer, [&] { return ocr_frame(f, endpoint, prefer); });
        },
        [](const Frame& f) { return encode_png_b64(f); },
        [](const Frame& f, uint32_t width) { return resize_to_width(f, width); },
        [](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); },
        [](std::function<void()> fn) {
            // Starting a std::thread throws when the system has none to give; that becomes false
            // here. The thread is detached and never joined, so `fn` must own or outlive
            // everything it touches.
            try {
                std::thread(std::move(fn)).detach();
                return true;
            } catch (...) {
                return false;
            }
        },
    };
    return deps;
}

Result<json> capture_region_ocr(const CaptureRegionArgs& a, const OcrCommandDeps& d) {
    auto raw = d.capture(Region{a.x, a.y, a.w, a.h});
    if (!raw) return raw.error();
    Frame pic;
    // Enhancement is on unless the caller turns it off, and it takes precedence: a call with
    // ocrWidth 1200 and no enhance flag ignores the width. A width of 0 counts as absent, leaving
    // the capture as it is.
    if (a.enhance.value_or(true)) {
        OcrPrepOptions o;
        o.max_scale = 3.0f;
        o.min_text_px = a.min_text_px.value_or(28.0f);
        o.binarize = a.binarize.value_or(false);
        pic = prepare_for_ocr(*raw, o);
    } else if (a.ocr_width.value_or(0) != 0) {
        pic = d.resize_to_width(*raw, *a.ocr_width);
    } else {
        pic = *raw;
    }
    auto r = d.recognise(pic, a.ocr_endpoint, a.prefer.value_or(""));
    if (!r) return r.error();
    json out = outcome_json(*r);
    // The first size is that of the picture given to the recogniser, the second that of the
    // capture; they differ once preparation or resizing has scaled it.
    out["size"] = size_of(pic);
    out["raw_size"] = size_of(*raw);
    return out;
}

Result<json> pick_region_ocr(const PickOcrArgs& a, const OcrCommandDeps& d) {
    // An empty or negative selection is refused before the capture. Unlike capture_region_ocr,
    // this path recognises the capture unscaled, so one size is enough in the answer.
    if (a.w <= 0 || a.h <= 0) return Error{"选区尺寸为 0"};
    auto raw = d.capture(Region{a.x, a.y, a.w, a.h});
    if (!raw) return raw.error();
    auto r = d.recognise(*raw, a.ocr_endpoint, a.prefer.value_or(""));
    if (!r) return r.error();
    json out = outcome_json(*r);
    out["size"] = size_of(*raw);
    return out;
}

Result<json> pick_preview(const RegionArgs& a, const OcrCommandDeps& d) {
    // A selection under 8 on either side answers with an empty string, as a success, and nothing
    // is captured.
    if (a.w < 8 || a.h < 8) return json("");
    auto raw = d.capture(Region{a.x, a.y, a.w, a.h});
    if (!raw) return raw.error();
    // Only wider pictures are resized: 900 stays as it is, 901 becomes 900. Otherwise the frame is
    // moved out, so `raw` must not be read after this line.
    Frame pic = raw->width > 900 ? d.resize_to_width(*raw, 900) : std::move(*raw);
    auto b64 = d.png_b64(pic);
    if (!b64) return b64.error();
    return json(*b64);
}

Result<json> pick_open(CommandContext& ctx, const OcrCommandDeps& d) {
    AppHost& app = ctx.app;
    log_line("[wx_pick_open] 开始");
    // The new window takes the same label, so an old one is closed first and given 150 ms to go.
    if (auto old = app.window(kPickLabel)) {
        log_line("[wx_pick_open] 发现旧窗，先关闭");
        (void)old->close();
        d.sleep(std::chrono::milliseconds(150));
    }
    WindowOptions o;
    o.label = kPickLabel;
    o.url = "index.html?win=snapshot";
    o.title = "区域订单识别";
    o.width = kPickW, o.height = kPickH;
    o.min_width = 120, o.min_height = 120;
    o.resizable = true;
    o.decorations = true;
    o.shadow = true;
    o.always_on_top = true;
    o.skip_taskbar = true;
    o.visible = true;
    auto built = app.create_window(o);
    if (!built) {
        log_line("[wx_pick_open] 建窗失败: " + built.error_text());
        std::string m = "创建工具窗口失败: " + built.error_text();
        // The failure goes out twice, as an event to the main window and as the error of this
        // call.
        app.emit_to("main", "wx-pick-error", m);
        return Error{m};
    }
    log_line("[wx_pick_open] 建窗成功");
    auto w = app.window(kPickLabel);
    if (!w) {
        log_line("[wx_pick_open] 建窗后 get_webview_window 取不到，窗口未注册");
        return Error{"窗口创建后未注册"};
    }
    (void)w->set_size_logical(kPickW, kPickH);
    place_right_of_work_area(*w, app, kPickW, kPickH);
    (void)w->show();
    (void)w->set_focus();
    (void)w->set_always_on_top(true);
    log_line("[wx_pick_open] show 完成 visible=" + describe(w->is_visible()) + " pos=" + describe(w->outer_position()) +
             " size=" + describe(w->outer_size()));
    if (auto again = app.window(kPickLabel)) {
        // The reveal: shown and focused once more after the page had time to load,
        // as some window managers drop the first focus of a new always-on-top window.
        std::weak_ptr<WindowHost> weak = again;
        // The thread may outlast this call, so it holds its own copy of `sleep`, and the app must
        // outlive it. The window is held weakly: if it is destroyed during the 350 ms, the lock
        // fails and nothing is shown. If no thread starts, only this second reveal is lost.
        AppHost* host = &app;
        auto sleep = d.sleep;
        (void)d.start_thread([weak, host, sleep] {
            sleep(std::chrono::milliseconds(350));
            host->run_on_main([weak] {
                if (auto win = weak.lock()) {
                    (void)win->show();
                    (void)win->set_focus();
                }
            });
        });
    }
    return json(nullptr);
}

Result<json> pick_show(CommandContext& ctx) {
    if (auto w = ctx.app.window(kPickLabel)) {
        (void)w->show();
        (void)w->set_focus();
    }
    return json(nullptr);
}

Result<json> pick_close(CommandContext& ctx) {
    if (auto w = ctx.app.window(kPickLabel)) (void)w->close();
    return json(nullptr);
}

Result<json> pick_submit(const RegionArgs& a, CommandContext& ctx) {
    // The event is sent before the close and does not depend on the window still existing; the
    // rectangle is passed on unchecked.
    ctx.app.emit_to("main", "wx-pick-region", json{{"x", a.x}, {"y", a.y}, {"w", a.w}, {"h", a.h}});
    if (auto w = ctx.app.window(kPickLabel)) (void)w->close();
    return json(nullptr);
}

// The handlers capture `d` by value, so the caller's object need not outlive the table.
void register_ocr_with(CommandTable& t, const OcrCommandDeps& d, WorkLane& lane) {
    // Capture, recognition and encoding answer from the image lane: the event loop
    // never waits on them, and they still run one at a time, in call order.
    t.add("wx_capture_region", on_lane(lane, "wx_capture_region", [d](const CaptureRegionArgs& a, CommandContext&) {
              return capture_region_ocr(a, d);
          }));
    t.add("wx_pick_ocr", on_lane(lane, "wx_pick_ocr", [d](const PickOcrArgs& a, CommandContext&) {
              return pick_region_ocr(a, d);
          }));
    t.add("wx_pick_open", [d](const NoArgs&, CommandContext& ctx) { return pick_open(ctx, d); });
    t.add("wx_pick_show", [](const NoArgs&, CommandContext& ctx) { return pick_show(ctx); });
    t.add("wx_pick_close", [](const NoArgs&, CommandContext& ctx) { return pick_close(ctx); });
    t.add("wx_pick_preview", on_lane(lane, "wx_pick_preview", [d](const RegionArgs& a, CommandContext&) {
              return pick_preview(a, d);
          }));
    t.add("wx_pick_submit", [](const RegionArgs& a, CommandContext& ctx) { return pick_submit(a, ctx); });
}

void register_ocr(CommandTable& t) { register_ocr_with(t, live_ocr_deps(), image_lane()); }

}  // namespace hv::cmd
