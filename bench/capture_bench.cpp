// Capture of an 800 × 1000 rectangle (a chat's message list) from the X server,
// through shared memory and through plain GetImage, and capture_region with its
// frame allocation on top, and the native part of one wx_capture_frame call (the
// capture and its PNG in base64) with its p50 and p99 beside the goal of the whole
// call (10 ms at p99, measured from the page by app_bench.mjs). Needs a display (CI runs under Xvfb); without one every
// benchmark reports that it was skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/screen_source.h"
#include "win_cap/capture.h"
#include "win_cap/png_encode.h"

namespace {

void grab_800x1000(benchmark::State& st, bool shm) {
    if (!std::getenv("DISPLAY")) return st.SkipWithError("no DISPLAY");
    auto screen = hv::platform::open_x11_screen("", shm);
    std::vector<uint8_t> buf(800u * 1000u * 4u);
    for (auto _ : st) {
        auto s = screen->grab(100, 50, 800, 1000, buf.data());
        if (!s) return st.SkipWithError(s.error_text().c_str());
        benchmark::DoNotOptimize(buf.data());
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(buf.size()));
}

void BM_Grab800x1000_Shm(benchmark::State& st) { grab_800x1000(st, true); }
void BM_Grab800x1000_GetImage(benchmark::State& st) { grab_800x1000(st, false); }
BENCHMARK(BM_Grab800x1000_Shm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grab800x1000_GetImage)->Unit(benchmark::kMillisecond);

void BM_CaptureRegion800x1000(benchmark::State& st) {
    if (!std::getenv("DISPLAY")) return st.SkipWithError("no DISPLAY");
    for (auto _ : st) {
        auto f = hv::capture_region(hv::Region{100, 50, 800, 1000});
        if (!f) return st.SkipWithError(f.error_text().c_str());
        benchmark::DoNotOptimize(f->bgra.data());
    }
}
BENCHMARK(BM_CaptureRegion800x1000)->Unit(benchmark::kMillisecond);

void BM_CaptureFrameCall800x1000(benchmark::State& st) {
    if (!std::getenv("DISPLAY")) return st.SkipWithError("no DISPLAY");
    std::vector<double> ms;
    for (auto _ : st) {
        const auto t0 = std::chrono::steady_clock::now();
        auto f = hv::capture_region(hv::Region{100, 50, 800, 1000});
        if (!f) return st.SkipWithError(f.error_text().c_str());
        auto png = hv::encode_png_b64(*f);
        if (!png) return st.SkipWithError(png.error_text().c_str());
        benchmark::DoNotOptimize(png->data());
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
    st.counters["p50_ms"] = at(0.5);
    st.counters["p99_ms"] = at(0.99);
    st.SetLabel("goal: the whole call p99 <= 10 ms");
}
BENCHMARK(BM_CaptureFrameCall800x1000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
