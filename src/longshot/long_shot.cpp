/*
 * Captures a region again and again while scrolling it, and builds one long image. Each new frame
 * goes both into a list and, unless the picture stands still, into the built-in stitcher, whose
 * height and verdicts steer the loop. After the loop the list is offered to the Python stitcher;
 * if that fails, the image already built in step with the captures is returned, so no second
 * stitching pass is needed.
 */
#include "longshot/long_shot.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "longshot/batch_stitch.h"
#include "longshot/grey_frame.h"
#include "longshot/scroll.h"
#include "longshot/settle.h"
#include "longshot/stitch_command.h"
#include "longshot/stitcher.h"
#include "platform/wheel.h"
#include "win_cap/capture.h"
#include "win_cap/png_encode.h"

namespace hv::longshot {
namespace {

std::string frame_line(uint64_t n, float d, const char* what) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "frame#%llu mean_diff=%.2f -> ", (unsigned long long)n, double(d));
    return buf + std::string(what);
}

}  // namespace

LongShotOptions long_shot_options(std::optional<uint64_t> settle_ms, std::optional<uint64_t> max_frames,
                                  std::optional<uint64_t> max_height) {
    LongShotOptions o;
    // A missing value takes the default, a given one is pulled into its range: 10 ms becomes 60,
    // 3000 becomes 2000. The minimum of two frames leaves room for one scroll.
    o.settle_ms = std::clamp<uint64_t>(settle_ms.value_or(260), 60, 2000);
    o.max_frames = std::clamp<uint64_t>(max_frames.value_or(40), 2, 120);
    o.max_height = std::clamp<uint64_t>(max_height.value_or(20000), 2000, 60000);
    return o;
}

Result<StitchResult> capture_long_shot(const Region& r, const LongShotOptions& opts, const LongShotHooks& hooks) {
    const auto [x, y, w, h] = r;
    if (w <= 0 || h <= 0) return Error{"框选区域无效"};
    if (w < 60 || h < 60) return Error{"框选区域太小，请框出完整的聊天内容区"};
    const StitchLog& log = hooks.log ? *hooks.log : system_stitch_log();
    auto stop = [&] { return hooks.stop_requested && hooks.stop_requested(); };
    auto progress = [&](uint64_t frames, uint64_t height) {
        if (hooks.progress) hooks.progress(frames, height);
    };

    // Comes after the region checks, so a refused region leaves the previous log as it was.
    log.truncate();
    std::fprintf(stderr, "[hv-stitch] capture 诊断日志文件：%s\n", log.file().c_str());

    (void)platform::desktop_input().set_cursor(x + w / 2, y + h / 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    std::this_thread::sleep_for(std::chrono::milliseconds(180));

    auto first = capture_region(r);
    if (!first) return first.error();
    std::vector<Frame> list{*first};
    auto made = stitcher_new(*first, opts.max_height);
    if (!made) return made.error();
    Stitcher st = std::move(made).value();
    uint64_t frames = 1, skipped = 0, approx = 0;
    bool last_no_advance = false;
    Frame previous = std::move(first).value();
    std::string debug;
    auto write = [&](const std::string& line) {
        log.line(line);
        debug += line;
        debug += '\n';
    };
    progress(frames, st.height);

    const uint64_t wait = opts.settle_ms + 450;
    for (;;) {
        // frames starts at 1 for the first capture, so a limit of 40 allows at most 39 passes.
        if (frames >= opts.max_frames || st.height >= opts.max_height) break;
        if (stop()) {
            write("capture: 收到 Esc，停止并拼接已截到的帧");
            break;
        }
        auto scrolled = scroll_step(r, wait);
        // A scroll error fails the whole capture, while a step that returns false, or a later
        // capture that fails, only ends the loop and keeps the frames so far.
        if (!scrolled) return scrolled.error();
        if (!*scrolled) break;
        wait_settle(r, wait);
        auto shot = capture_region(r);
        if (!shot) break;
        // Added before the checks below, so the Python stitcher also gets the frames counted here
        // as still, skipped or rejected.
        list.push_back(*shot);
        const float d = mean_frame_diff(previous, *shot);
        if (d < opts.still_threshold) {
            write(frame_line(frames, d, "画面静止，停止"));
            break;
        }
        const AppendOutcome out = stitcher_append(st, *shot);
        // Placed among equally good placements: the long image may be off there.
        if (out.uncertain) ++approx;
        bool end = false;
        switch (out.kind) {
            case AppendKind::Appended: {
                char tail[96];
                std::snprintf(tail, sizeof tail, "对齐成功，追加 %llu 行（长图 %llupx）", (unsigned long long)out.rows,
                              (unsigned long long)st.height);
                write(frame_line(frames, d, tail));
                last_no_advance = false;
                break;
            }
            case AppendKind::NoAdvance:
                write(frame_line(frames, d, "内容未前进（已到底/粘性底栏），跳过"));
                ++skipped;
                // The second frame in a row without advance ends the loop. It is counted here
                // because the exit below bypasses the usual count, and end is needed because break
                // leaves only the switch.
                if (last_no_advance) {
                    ++frames;
                    progress(frames, st.height);
                    end = true;
                }
                last_no_advance = true;
                break;
            case AppendKind::Rejected:
                write(frame_line(frames, d, "对齐验证失败（滚过头/内容突变），丢弃该帧（可疑）"));
                ++approx;
                last_no_advance = false;
                break;
        }
        if (end) break;
        // The still test compares neighbouring captures, so this moves on even after a skipped or
        // rejected frame.
        previous = std::move(shot).value();
        ++frames;
        progress(frames, st.height);
    }

    auto external = python_stitch_captured(list, opts.max_height, hooks.external);
    if (external) {
        log.line("capture: Python 拼接成功");
        // This result carries the counters and debug text of the script's summary; those gathered
        // in the loop serve only the fallback.
        return std::move(external).value();
    }
    log.line("capture: Python 拼接不可用，回退 " + capitalized(kBuiltinTag) + " 内置拼接: " + external.error_text());

    return single_image_result(std::move(st), frames, approx, skipped, std::move(debug), "未截到有效画面");
}

}  // namespace hv::longshot
