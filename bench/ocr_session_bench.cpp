// What a user feels of region recognition: how long a small call waits while
// `wx_capture_region` runs, and the process's memory before, during and after a
// recognition session.
//
// The calls go through the program's command table, its OCR body (the capture is
// a fixed 800 × 1000 chat picture of bench/ocr_corpus.h, the channels are the live
// ones) and its image lane, on a stand-in event loop: one thread that runs posted
// tasks in order, as the shell's loop does, with answers from other threads queued
// back onto it. "on_event_loop" registers the same body as a plain one (the old
// way: it runs inside the loop's task); "on_lane" is the program's registration.
//
// BM_SmallCallWhileOcr: every 2 ms during 30 recognitions, a small call (a no-op
// command, the cost of e.g. `setting_get` without its file) is posted; counters
// give its latency from post to answer (p50, p99, max), the first one made 20 ms
// into a recognition, and the recognition's own time.
// BM_OcrSessionMemory: resident memory (VmRSS, MiB) before the first recognition,
// the peak during 20 of them, and 30 s after the last; it waits those 30 s.
// BM_FirstRecognition: the first recognition of the process (the engines load
// in it), its time and how far memory rises over the idle process, beside the
// goals; it runs first, and is only meaningful as the process's first OCR
// (--benchmark_filter=FirstRecognition). Today's engine for a side-by-side
// figure: HV_TESSERACT_MODULE=<an older build>/halvoran-work-tesseract.so.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../bench/ocr_corpus.h"
#include "../tests/native/support/fake_app_host.h"
#include "lib/commands/ocr.h"
#include "lib/work_lane.h"
#include "ocr/ocr_frame.h"
#include "win_cap/png_encode.h"

namespace {

using Clock = std::chrono::steady_clock;
using hv::json;

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// The stand-in event loop: tasks run one at a time on one thread.
class Loop {
public:
    Loop() : m_thread([this] { run(); }) {}
    ~Loop() {
        post({});
        m_thread.join();
    }
    void post(std::function<void()> fn) {
        std::lock_guard l(m_mu);
        m_tasks.push_back(std::move(fn));
        m_cv.notify_one();
    }

private:
    void run() {
        for (;;) {
            std::function<void()> fn;
            {
                std::unique_lock l(m_mu);
                m_cv.wait(l, [&] { return !m_tasks.empty(); });
                fn = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            if (!fn) return;
            fn();
        }
    }
    std::mutex m_mu;
    std::condition_variable m_cv;
    std::deque<std::function<void()>> m_tasks;
    std::thread m_thread;
};

const hv::Frame* chat_picture() {
    static const std::optional<hv::test::CorpusCapture> c = [] {
        auto font = hv::test::TextRenderer::open();
        return font ? hv::test::make_chat_capture(*font, 800, 1000, 14.0f, 7) : std::nullopt;
    }();
    return c ? &c->frame : nullptr;
}

hv::cmd::OcrCommandDeps bench_deps() {
    hv::cmd::OcrCommandDeps d;
    d.capture = [](const hv::Region&) -> hv::Result<hv::Frame> { return *chat_picture(); };
    d.recognise = [](const hv::Frame& f, std::string_view ep, std::string_view prefer) {
        return hv::ocr_frame(f, ep, prefer);
    };
    d.png_b64 = [](const hv::Frame& f) { return hv::encode_png_b64(f); };
    d.resize_to_width = [](const hv::Frame& f, uint32_t w) { return hv::resize_to_width(f, w); };
    d.sleep = [](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); };
    d.start_thread = [](std::function<void()>) { return false; };
    return d;
}

// The program's table for OCR, or the same body run inside the loop's task.
hv::CommandTable ocr_table(bool on_lane, hv::WorkLane& lane) {
    hv::CommandTable t;
    if (on_lane) {
        hv::cmd::register_ocr_with(t, bench_deps(), lane);
    } else {
        t.add("wx_capture_region", [d = bench_deps()](const hv::cmd::CaptureRegionArgs& a, hv::CommandContext&) {
            return hv::cmd::capture_region_ocr(a, d);
        });
    }
    t.add("ping", [](const hv::NoArgs&, hv::CommandContext&) -> hv::Result<json> { return json(nullptr); });
    return t;
}

const json kRegionArgs = {{"x", 0}, {"y", 0}, {"w", 800}, {"h", 1000}, {"ocrEndpoint", ""}};

// The pick window's side of a recognition: its context, the table and the loop
// the calls are made on, as each benchmark sets them up.
struct PickSession {
    explicit PickSession(bool on_lane) : t(ocr_table(on_lane, lane)) {}
    hv::test::FakeAppHost host;
    hv::SnapshotState snap;
    hv::CommandContext ctx{host, "wx_pick", snap};
    hv::WorkLane lane;
    const hv::CommandTable t;
    Loop loop;
};

double rss_mib() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// The highest resident size seen while it lives, read every `every` on a thread
// of its own; `stop()` ends the sampling and answers the peak in MiB.
class PeakRss {
public:
    explicit PeakRss(std::chrono::milliseconds every)
        : m_thread([this, every] {
              while (m_on) {
                  m_peak = std::max(m_peak.load(), rss_mib());
                  std::this_thread::sleep_for(every);
              }
          }) {}
    ~PeakRss() { stop(); }
    double stop() {
        m_on = false;
        if (m_thread.joinable()) m_thread.join();
        return m_peak;
    }

private:
    std::atomic<bool> m_on{true};
    std::atomic<double> m_peak{0};
    std::thread m_thread;
};

// Posts `cmd` onto the loop as the bridge does; `done` runs on the loop with the
// answer (answers from other threads are queued back onto it first).
void call(Loop& loop, const hv::CommandTable& t, hv::CommandContext& ctx, const std::string& cmd, const json& args,
          std::function<void(hv::Result<json>)> done) {
    loop.post([&loop, &t, &ctx, cmd, args, done] {
        const auto loop_thread = std::this_thread::get_id();
        t.dispatch(cmd, args, ctx, [&loop, loop_thread, done](hv::Result<json> r) {
            if (std::this_thread::get_id() == loop_thread) return done(std::move(r));
            loop.post([done, r = std::move(r)]() mutable { done(std::move(r)); });
        });
    });
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void BM_SmallCallWhileOcr(benchmark::State& st, bool on_lane) {
    if (!chat_picture()) return st.SkipWithError("font missing (fonts-noto-cjk)");
    PickSession s(on_lane);

    auto recognise_once = [&] {
        auto p = std::make_shared<std::promise<bool>>();
        call(s.loop, s.t, s.ctx, "wx_capture_region", kRegionArgs, [p](hv::Result<json> r) { p->set_value(r.ok()); });
        return p->get_future();
    };
    if (!recognise_once().get()) return st.SkipWithError("recognition failed (engines warmed up here)");

    std::vector<double> small, first, ocr_ms;
    for (auto _ : st) {
        for (int round = 0; round < 30; ++round) {
            const auto t0 = Clock::now();
            auto ocr = recognise_once();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            bool first_of_round = true;
            std::vector<std::future<double>> pending;
            while (ocr.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready) {
                auto p = std::make_shared<std::promise<double>>();
                pending.push_back(p->get_future());
                const auto sent = Clock::now();
                call(s.loop, s.t, s.ctx, "ping", json::object(), [p, sent](hv::Result<json>) { p->set_value(ms_since(sent)); });
                if (!first_of_round) continue;
                first_of_round = false;
                // With the old registration the loop is busy: wait for this one
                // alone, as a page would.
                if (!on_lane) pending.back().wait();
            }
            ocr_ms.push_back(ms_since(t0));
            for (size_t i = 0; i < pending.size(); ++i) {
                const double v = pending[i].get();
                small.push_back(v);
                if (i == 0) first.push_back(v);
            }
        }
    }
    st.counters["small_p50_ms"] = percentile(small, 0.50);
    st.counters["small_p99_ms"] = percentile(small, 0.99);
    st.counters["small_max_ms"] = percentile(small, 1.0);
    st.counters["first_at_20ms_p50_ms"] = percentile(first, 0.50);
    st.counters["ocr_p50_ms"] = percentile(ocr_ms, 0.50);
    st.counters["small_calls"] = double(small.size());
}
// Goal for the first recognition of an 800 × 1000 region: memory over the idle
// process at most this; its time is compared with an earlier build's engine
// (HV_TESSERACT_MODULE), run the same way on the same machine.
constexpr double kGoalPeakOverIdleMib = 150;

void BM_FirstRecognition(benchmark::State& st) {
    if (!chat_picture()) return st.SkipWithError("font missing (fonts-noto-cjk)");
    PickSession s(true);
    double idle = 0, peak = 0, first_ms = 0, after = 0;
    bool ok = false;
    for (auto _ : st) {
        idle = rss_mib();
        PeakRss sampler(std::chrono::milliseconds(5));
        const auto t0 = Clock::now();
        std::promise<bool> p;
        call(s.loop, s.t, s.ctx, "wx_capture_region", kRegionArgs, [&](hv::Result<json> r) { p.set_value(r.ok()); });
        ok = p.get_future().get();
        first_ms = ms_since(t0);
        // The engines stay loaded for a while after the call: the rise lasts.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        peak = sampler.stop();
        after = rss_mib();
    }
    if (!ok) return st.SkipWithError("recognition failed");
    st.counters["first_ms"] = first_ms;
    st.counters["rss_idle_mib"] = idle;
    st.counters["peak_over_idle_mib"] = peak - idle;
    st.counters["goal_peak_over_idle_mib"] = kGoalPeakOverIdleMib;
    st.counters["over_idle_1s_after_mib"] = after - idle;
}
BENCHMARK(BM_FirstRecognition)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_CAPTURE(BM_SmallCallWhileOcr, on_event_loop, false)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SmallCallWhileOcr, on_lane, true)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OcrSessionMemory(benchmark::State& st) {
    if (!chat_picture()) return st.SkipWithError("font missing (fonts-noto-cjk)");
    PickSession s(true);
    double before = 0, peak = 0, after = 0;
    for (auto _ : st) {
        before = rss_mib();
        PeakRss sampler(std::chrono::milliseconds(20));
        for (int i = 0; i < 20; ++i) {
            std::promise<void> p;
            call(s.loop, s.t, s.ctx, "wx_capture_region", kRegionArgs, [&](hv::Result<json>) { p.set_value(); });
            p.get_future().wait();
        }
        peak = sampler.stop();
        std::this_thread::sleep_for(std::chrono::seconds(30));
        after = rss_mib();
    }
    st.counters["rss_before_mib"] = before;
    st.counters["rss_peak_mib"] = peak;
    st.counters["rss_30s_after_mib"] = after;
    st.counters["after_minus_before_mib"] = after - before;
}
BENCHMARK(BM_OcrSessionMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
