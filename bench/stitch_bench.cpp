// Shift measurement and stitching on the synthetic chat corpus: time per 800×1000
// pair, a whole 40-frame stitch, and the quality report (exact offsets, lost and
// duplicated rows) of ours against a naive exact-row matcher in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "../tests/native/longshot/chat_corpus.h"
#include "longshot/batch_stitch.h"
#include "longshot/shift_measure.h"
#include "longshot/stitcher.h"

using namespace hv;
using namespace hv::longshot;

namespace {

// Seed choice also picks the background: odd seeds get 245, even ones 250. With 60 title and 120
// input rows, 820 of the 1000 rows are left to scroll, so a step of 620 leaves about 200 rows
// common to two neighbouring frames.
corpus::SceneSpec big_spec(uint64_t seed) {
    corpus::SceneSpec s;
    s.width = 800, s.frame_height = 1000, s.title_rows = 60, s.input_rows = 120;
    s.frames = 40, s.step = 620, s.seed = seed, s.background = seed % 2 ? 245 : 250;
    s.blank_stretch = 150, s.identical_run = 5;
    return s;
}

// Built on the first call and shared afterwards, so benchmarks that use it must fetch their frames
// before the timed loop, or the first one would also time the scene's construction.
const corpus::Scene& big_scene() {
    static const corpus::Scene s = corpus::make_scene(big_spec(1));
    return s;
}

// Folds a row into 64 bits, byte by byte, so the naive matcher can compare two rows with one
// integer comparison. Equal hashes are taken as equal rows throughout this report.
uint64_t row_hash(const uint8_t* p, size_t n) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// One hash per row over the full stride, so a difference in any byte of a row makes it count as
// different.
std::vector<uint64_t> hashes(const Frame& f) {
    std::vector<uint64_t> v(f.height);
    for (uint32_t y = 0; y < f.height; ++y) v[y] = row_hash(f.row(y), f.stride());
    return v;
}

// The naive matcher: the shift whose overlap has the most byte-identical rows
// (the smaller on ties; 0 means "did not move").
int32_t naive_shift(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
    // Both frames must have the same height, since `a.size()` bounds the index into `b` too. Row r
    // of `a` is compared with row r - d of `b`: with a = A B C D and b = C D E F, d = 2 matches C
    // and D and wins with 2.
    const size_t h = a.size();
    size_t best = 0, best_count = 0;
    for (size_t d = 0; d < h; ++d) {
        size_t c = 0;
        for (size_t r = d; r < h; ++r) c += a[r] == b[r - d];
        // The strict comparison keeps the smaller shift on a tie, and leaves 0 when no row matches
        // at any shift.
        if (c > best_count) best = d, best_count = c;
    }
    return int32_t(best);
}

// The first frame goes in whole; each later one adds only its bottom rows, whatever they show,
// because this baseline knows nothing of fixed title or input areas.
Frame naive_stitch(const std::vector<Frame>& frames) {
    Frame out = frames[0];
    std::vector<uint64_t> prev = hashes(frames[0]);
    for (size_t i = 1; i < frames.size(); ++i) {
        std::vector<uint64_t> cur = hashes(frames[i]);
        const int32_t d = naive_shift(prev, cur);
        const Frame& f = frames[i];
        // A shift of 620 in a 1000-row frame appends rows 380 to 999. The shift is below the frame
        // height, so the start stays inside the buffer, and 0 appends nothing.
        out.bgra.insert(out.bgra.end(), f.bgra.end() - size_t(d) * f.stride(), f.bgra.end());
        out.height += uint32_t(d);
        // Keeps this frame's hashes for the next pair, so every frame is hashed once.
        prev.swap(cur);
    }
    return out;
}

// Feeds the frames to the stitcher in order. `flagged` may be null; otherwise it is added to, not
// reset, so the caller must start it at zero.
Frame our_stitch(const std::vector<Frame>& frames, uint64_t* flagged) {
    Stitcher st = std::move(stitcher_new(frames[0], 60000)).value();
    for (size_t i = 1; i < frames.size(); ++i) {
        AppendOutcome o = stitcher_append(st, frames[i]);
        // A rejected append counts as flagged like an uncertain one: in both cases the caller was
        // told that something is off.
        if (flagged) *flagged += o.uncertain || o.kind == AppendKind::Rejected;
    }
    return stitcher_finish(std::move(st));
}

// Rows of the ground truth missing from the result, and rows present more often
// than in the ground truth, compared as multisets of row contents.
std::pair<uint64_t, uint64_t> lost_and_duplicated(const Frame& got, const Frame& want) {
    // Each wanted row adds one and each row received takes one away. For wanted A A B and received
    // A B B, A ends at +1 (one lost) and B at -1 (one duplicated).
    std::map<uint64_t, int64_t> count;
    for (uint64_t h : hashes(want)) ++count[h];
    for (uint64_t h : hashes(got)) --count[h];
    uint64_t lost = 0, dup = 0;
    // The sum goes to whichever counter the sign selects; a balanced row adds 0. Row order plays
    // no part here, which is why whole images are also compared byte for byte.
    for (auto& [h, c] : count) (c > 0 ? lost : dup) += uint64_t(c > 0 ? c : -c);
    return {lost, dup};
}

// Runs each scene through three checks: pair by pair, as a finished image, and append by append.
// The naive matcher goes through the first two on the same frames, so both tallies share their
// ground truth.
void quality_report() {
    struct Tally {
        uint64_t pairs = 0, exact = 0, false_shift = 0, lost = 0, dup = 0, exact_images = 0, flagged_images = 0, silent_bad = 0;
        uint64_t ambiguous = 0, settled_exact = 0, appends = 0, append_exact = 0, append_flagged = 0, append_wrong_silent = 0;
    } ours, naive;
    std::vector<corpus::SceneSpec> specs;
    for (uint64_t seed = 1; seed <= 6; ++seed) specs.push_back(big_spec(seed));
    // The first two scenes stay as `big_spec` makes them; each of the next four changes one
    // setting to cover a harder case.
    specs[2].badge_from = 12;
    specs[3].no_overlap_at = 30;
    specs[4].frames = 20;
    specs[5].identical_run = 9;
    for (const auto& spec : specs) {
        const corpus::Scene scene = corpus::make_scene(spec);
        const auto frames = scene.frames();
        for (uint32_t i = 1; i < frames.size(); ++i) {
            const int32_t want = scene.overlaps(i) ? scene.shift(i) : -1;  // -1: no answer is right
            auto ms = measure_shift(to_grey(frames[i - 1]), to_grey(frames[i]));
            // Giving no answer is right when the frames did not move or do not overlap, so it
            // takes the value of `want`. When a real shift was missed it becomes -2, which equals
            // no wanted value and so counts as inexact.
            int32_t got = ms ? *ms : (want <= 0 ? want : -2);
            ++ours.pairs;
            ours.exact += got == want;
            // Only a given answer can be a false shift. If 620 is wanted, no answer is merely
            // inexact, while 580 is both inexact and false.
            ours.false_shift += ms && *ms != want;
            const GreyFrame ga = to_grey(frames[i - 1]), gb = to_grey(frames[i]);
            ours.ambiguous += !measure_motion(ga, gb).alternatives.empty();
            // As the scroll step measures: it knows roughly how far it scrolled.
            const ShiftOutcome settled = measure_motion(ga, gb, int32_t(spec.step), 8);
            // Anything but `Moved` is scored like a missing answer above, so the two exact rates
            // can be compared.
            const int32_t sg = settled.motion == Motion::Moved ? settled.shift : (want <= 0 ? want : -2);
            ours.settled_exact += sg == want;
            int32_t nv = naive_shift(hashes(frames[i - 1]), hashes(frames[i]));
            ++naive.pairs;
            // The naive matcher cannot say "no overlap", so a pair with want = -1 never counts as
            // exact for it, not even when it returns 0.
            naive.exact += nv == (want < 0 ? 0 : want) && want >= 0;
            // 0 means "did not move" and is therefore a miss rather than a false shift.
            naive.false_shift += nv != 0 && nv != want;
        }
        // With a jump at frame 30 the expected image ends with frame 29, because nothing after the
        // jump can be joined to what came before.
        const uint32_t last_ok = spec.no_overlap_at ? *spec.no_overlap_at - 1 : uint32_t(frames.size() - 1);
        const Frame want = scene.expected(last_ok);
        uint64_t flagged = 0;
        const Frame got = our_stitch(frames, &flagged);
        {
            // Per append: the rows the true shift brings, nothing for the still last
            // frame, a rejection after the jump without overlap.
            Stitcher st = std::move(stitcher_new(frames[0], 60000)).value();
            // Stays set once a jump without overlap has occurred: from then on every append has to
            // be rejected to count as right, even where neighbouring frames overlap each other
            // again.
            bool lost_track = false;
            for (uint32_t i = 1; i < frames.size(); ++i) {
                const AppendOutcome o = stitcher_append(st, frames[i]);
                lost_track |= !scene.overlaps(i) && scene.shift(i) != 0;
                // This is the true shift in rows and hides the expected image of the same name
                // until the block ends.
                const int32_t want = scene.shift(i);
                const bool right = lost_track  ? o.kind == AppendKind::Rejected
                                   : want == 0 ? o.kind == AppendKind::NoAdvance
                                               : o.kind == AppendKind::Appended && o.rows == uint64_t(want);
                ++ours.appends;
                ours.append_exact += right;
                ours.append_flagged += o.uncertain;
                // Counts the errors a user would not hear about: a wrong result that was neither
                // marked uncertain nor rejected.
                ours.append_wrong_silent += !right && !o.uncertain && o.kind != AppendKind::Rejected;
            }
        }
        auto [l, d] = lost_and_duplicated(got, want);
        ours.lost += l, ours.dup += d;
        ours.exact_images += got.bgra == want.bgra;
        ours.flagged_images += flagged > 0;
        // The worst outcome for a whole image: its bytes differ from the truth and not one append
        // raised a flag.
        ours.silent_bad += flagged == 0 && got.bgra != want.bgra;
        const Frame nv = naive_stitch(frames);
        auto [nl, nd] = lost_and_duplicated(nv, want);
        naive.lost += nl, naive.dup += nd;
        naive.exact_images += nv.bgra == want.bgra;
        // The naive stitcher has no way to flag doubt, so each of its wrong images counts as
        // silent and its flagged count stays 0.
        naive.silent_bad += nv.bgra != want.bgra;
    }
    auto show = [&](const char* who, const Tally& t) {
        std::printf("%-6s exact offsets %llu/%llu (%.1f %%), false shifts %llu | images exact %llu/%zu, flagged %llu, "
                    "wrong and unflagged %llu | rows lost %llu, duplicated %llu\n",
                    who, (unsigned long long)t.exact, (unsigned long long)t.pairs, 100.0 * double(t.exact) / double(t.pairs),
                    (unsigned long long)t.false_shift, (unsigned long long)t.exact_images, specs.size(),
                    (unsigned long long)t.flagged_images, (unsigned long long)t.silent_bad, (unsigned long long)t.lost,
                    (unsigned long long)t.dup);
    };
    std::printf("corpus: %zu scenes of 800x1000 frames (title 60, input 120, step 620±1)\n", specs.size());
    show("ours", ours);
    std::printf("ours   pairs with repeated content that fits several shifts (answered: none) %llu; exact once the expected "
                "step settles them %llu/%llu (%.1f %%)\n",
                (unsigned long long)ours.ambiguous, (unsigned long long)ours.settled_exact, (unsigned long long)ours.pairs,
                100.0 * double(ours.settled_exact) / double(ours.pairs));
    std::printf("ours   stitcher appends exact %llu/%llu (%.1f %%), flagged uncertain %llu, wrong and unflagged %llu\n",
                (unsigned long long)ours.append_exact, (unsigned long long)ours.appends,
                100.0 * double(ours.append_exact) / double(ours.appends), (unsigned long long)ours.append_flagged,
                (unsigned long long)ours.append_wrong_silent);
    show("naive", naive);
    std::printf("(rows lost for the scene with a step without overlap count against the rows before the jump)\n");
    // Pushes the report out before the benchmarks start printing, also when the output goes to a
    // pipe.
    std::fflush(stdout);
}

// A pair as the stitcher gets it: two captured frames, grey conversion included
// (the naive matcher below hashes its rows inside the loop too).
void BM_MeasureShiftPair(benchmark::State& state) {
    // Both frames are made before the loop, so only grey conversion and matching are timed.
    const Frame a = big_scene().frame(5), b = big_scene().frame(6);
    for (auto _ : state) benchmark::DoNotOptimize(measure_shift(to_grey(a), to_grey(b)));
}
BENCHMARK(BM_MeasureShiftPair)->Unit(benchmark::kMillisecond);

// The matcher alone, on grey frames made beforehand.
void BM_MeasureShiftPairGreyGiven(benchmark::State& state) {
    const GreyFrame a = to_grey(big_scene().frame(5)), b = to_grey(big_scene().frame(6));
    for (auto _ : state) benchmark::DoNotOptimize(measure_shift(a, b));
}
BENCHMARK(BM_MeasureShiftPairGreyGiven)->Unit(benchmark::kMillisecond);

// Hashes both frames in every iteration, as the counterpart of the grey conversion in
// `BM_MeasureShiftPair`.
void BM_NaiveShiftPair(benchmark::State& state) {
    const Frame a = big_scene().frame(5), b = big_scene().frame(6);
    for (auto _ : state) benchmark::DoNotOptimize(naive_shift(hashes(a), hashes(b)));
}
BENCHMARK(BM_NaiveShiftPair)->Unit(benchmark::kMillisecond);

// Scene and frames are built outside the loop for the given frame count; the runs with 10, 20 and
// 40 frames are then fitted to linear growth.
void BM_StitchFrames(benchmark::State& state) {
    const corpus::SceneSpec spec = [&] {
        auto s = big_spec(1);
        s.frames = uint32_t(state.range(0));
        return s;
    }();
    const auto frames = corpus::make_scene(spec).frames();
    for (auto _ : state) benchmark::DoNotOptimize(our_stitch(frames, nullptr));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StitchFrames)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Uses the scene of seed 1, the same as the 40-frame run of `BM_StitchFrames`, so the two times
// can be set side by side.
void BM_NaiveStitch40(benchmark::State& state) {
    const auto frames = big_scene().frames();
    for (auto _ : state) benchmark::DoNotOptimize(naive_stitch(frames));
}
BENCHMARK(BM_NaiveStitch40)->Unit(benchmark::kMillisecond);

// The whole batch with its repair passes and the PNG of the long image.
void BM_BatchStitch40(benchmark::State& state) {
    // The log folder is made before timing and removed afterwards; all iterations share one log.
    const auto frames = big_scene().frames();
    const auto dir = std::filesystem::temp_directory_path() / "hv_stitch_bench";
    std::filesystem::create_directories(dir);
    StitchLog log(dir);
    for (auto _ : state) benchmark::DoNotOptimize(stitch_frames_builtin(frames, 60000, std::nullopt, log));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BatchStitch40)->Unit(benchmark::kMillisecond);

}  // namespace

// The quality report runs before the flags are parsed, so a benchmark filter does not skip it and
// every start pays for it first.
int main(int argc, char** argv) {
    quality_report();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
