// The built-in stitcher over the chat corpus (pixel-exact against the ground
// truth) and over the edge cases of its frame checks and height limit; the byte
// kernels of its row signatures against their plain references.
#include <gtest/gtest.h>

#include "chat_corpus.h"
#include "longshot/sad.h"
#include "longshot/stitcher.h"

namespace hv::longshot {
namespace {

using corpus::SceneSpec;

// Index of the first differing row, or -1 when equal (heights included).
int64_t first_diff_row(const Frame& got, const Frame& want) {
    const uint32_t rows = std::min(got.height, want.height);
    for (uint32_t y = 0; y < rows; ++y)
        if (!std::equal(got.row(y), got.row(y) + got.stride(), want.row(y))) return y;
    return got.height == want.height ? int64_t(-1) : int64_t(rows);
}

struct SceneCase {
    std::string name;
    SceneSpec spec;
};

std::vector<SceneCase> scenes() {
    std::vector<SceneCase> v;
    auto add = [&](std::string name, auto tweak) {
        SceneSpec s;
        tweak(s);
        v.push_back({std::move(name), s});
    };
    add("grey245", [](SceneSpec&) {});
    add("grey250", [](SceneSpec& s) { s.background = 250, s.seed = 2; });
    add("dark17", [](SceneSpec& s) { s.background = 17, s.seed = 10; });  // a dark theme
    add("badge_midway", [](SceneSpec& s) { s.badge_from = 4, s.seed = 3; });
    add("long_identical_runs", [](SceneSpec& s) { s.identical_run = 7, s.seed = 4; });
    add("long_blank", [](SceneSpec& s) { s.blank_stretch = 110, s.seed = 5; });
    // A badge over runs of identical bubbles used to favour the longest overlap.
    add("badge_over_identical_runs", [](SceneSpec& s) { s.badge_from = 2, s.identical_run = 7, s.seed = 9; });
    add("no_bars", [](SceneSpec& s) { s.title_rows = 0, s.input_rows = 0, s.seed = 6; });
    add("exact_steps", [](SceneSpec& s) { s.jitter = false, s.seed = 7; });
    add("wide_small_overlap", [](SceneSpec& s) { s.width = 640, s.step = 290, s.seed = 8; });
    for (uint64_t seed = 20; seed < 26; ++seed)
        add("seed" + std::to_string(seed), [seed](SceneSpec& s) { s.seed = seed, s.background = seed % 2 ? 245 : 250; });
    return v;
}

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

class StitchCorpus : public testing::TestWithParam<SceneCase> {};

// Whole or flagged: when no append was rejected or uncertain the long image is
// pixel-exact; otherwise at least one outcome says so.
TEST_P(StitchCorpus, WholeOrFlagged) {
    const corpus::Scene scene = corpus::make_scene(GetParam().spec);
    const auto frames = scene.frames();
    auto st = stitcher_new(frames[0], 60000);
    ASSERT_TRUE(st.ok());
    bool flagged = false;
    for (uint32_t i = 1; i < frames.size(); ++i) {
        AppendOutcome out = stitcher_append(*st, frames[i]);
        flagged |= out.uncertain || out.kind == AppendKind::Rejected;
        if (out.uncertain) continue;
        const int32_t want = scene.shift(i);
        if (want == 0) {
            EXPECT_EQ(out.kind, AppendKind::NoAdvance) << "frame " << i;
        } else if (scene.overlaps(i)) {
            EXPECT_EQ(out.kind, AppendKind::Appended) << "frame " << i;
            EXPECT_EQ(out.rows, uint64_t(want)) << "frame " << i;
        }
    }
    Frame got = stitcher_finish(std::move(*st));
    if (!flagged) {
        Frame want = scene.expected();
        EXPECT_EQ(got.height, want.height);
        EXPECT_EQ(first_diff_row(got, want), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, StitchCorpus, testing::ValuesIn(scenes()), [](const auto& i) { return i.param.name; });

// The end of a list on a flat ground: the content's last rows are plain
// background and the last scroll step is shorter than the others (the list ends
// part way through a step). A last frame placed one row low made the long image
// one row taller, with every row of that frame one row low, and said nothing.
struct TailCase {
    std::string name;
    uint32_t tail, last_step;
    bool bars;
    uint8_t background;
    uint64_t seed;
};

std::vector<TailCase> tail_cases() {
    std::vector<TailCase> v;
    for (uint32_t tail : {0u, 6u, 24u, 70u, 160u})
        for (uint32_t last : {1u, 3u, 7u, 33u, 101u, 180u})
            for (bool bars : {false, true})
                for (uint8_t bg : {uint8_t(245), uint8_t(17)}) {
                    const uint64_t seed = 40 + tail + last + bars * 7 + bg;
                    v.push_back({"tail" + std::to_string(tail) + "_last" + std::to_string(last) + (bars ? "_bars" : "_nobars") +
                                     "_bg" + std::to_string(bg),
                                 tail, last, bars, bg, seed});
                }
    return v;
}

void PrintTo(const TailCase& c, std::ostream* os) { *os << c.name; }

class StitchFlatTail : public testing::TestWithParam<TailCase> {};

TEST_P(StitchFlatTail, LastFrameInPlaceOrFlagged) {
    const TailCase& c = GetParam();
    SceneSpec spec;
    spec.frames = 6;
    spec.step = 240;
    spec.jitter = false;
    spec.last_still = false;
    spec.last_step = c.last_step;
    spec.tail_rows = c.tail;
    // No repeated bubbles and no long blank stretch: every overlap but the tail has
    // content enough to place it, so the long image must come out exact.
    spec.identical_run = 1;
    spec.blank_stretch = 30;
    spec.background = c.background;
    spec.seed = c.seed;
    if (!c.bars) spec.title_rows = 0, spec.input_rows = 0, spec.frame_height = 420;
    const corpus::Scene scene = corpus::make_scene(spec);
    const auto frames = scene.frames();
    auto st = stitcher_new(frames[0], 60000);
    ASSERT_TRUE(st.ok());
    bool flagged = false;
    std::string outcomes;
    for (uint32_t i = 1; i < frames.size(); ++i) {
        AppendOutcome out = stitcher_append(*st, frames[i]);
        flagged |= out.uncertain || out.kind == AppendKind::Rejected;
        outcomes += " " + std::to_string(int(out.kind)) + ":" + std::to_string(out.rows) + (out.uncertain ? "?" : "");
    }
    Frame got = stitcher_finish(std::move(*st));
    Frame want = scene.expected();
    const bool exact = got.height == want.height && first_diff_row(got, want) == -1;
    EXPECT_TRUE(exact || flagged) << "silently wrong: height " << got.height << " want " << want.height << ", first diff row "
                                  << first_diff_row(got, want) << ", outcomes" << outcomes;
    EXPECT_TRUE(exact) << "height " << got.height << " want " << want.height << ", first diff row "
                       << first_diff_row(got, want) << ", outcomes" << outcomes;
}

INSTANTIATE_TEST_SUITE_P(Ends, StitchFlatTail, testing::ValuesIn(tail_cases()), [](const auto& i) { return i.param.name; });

// Over many chats, with repeated bubbles and blank stretches as they come: a long
// image that is not exact says so (a frame rejected or placed with doubt).
TEST(StitchFlatTailSweep, ExactOrFlagged) {
    int silent = 0;
    for (uint64_t seed = 1; seed <= 24; ++seed)
        for (uint32_t tail : {40u, 200u})
            for (uint32_t last : {1u, 13u, 120u})
                for (bool bars : {false, true}) {
                    SceneSpec spec;
                    spec.frames = 6, spec.step = 240, spec.jitter = seed % 2, spec.last_still = false;
                    spec.last_step = last, spec.tail_rows = tail, spec.seed = seed;
                    spec.background = seed % 3 ? 245 : 17;
                    spec.identical_run = seed % 3 ? 1 : 4;
                    if (!bars) spec.title_rows = 0, spec.input_rows = 0, spec.frame_height = 420;
                    const corpus::Scene scene = corpus::make_scene(spec);
                    const auto frames = scene.frames();
                    auto st = stitcher_new(frames[0], 60000);
                    ASSERT_TRUE(st.ok());
                    bool flagged = false;
                    for (uint32_t i = 1; i < frames.size(); ++i) {
                        const AppendOutcome out = stitcher_append(*st, frames[i]);
                        flagged |= out.uncertain || out.kind == AppendKind::Rejected;
                    }
                    const Frame got = stitcher_finish(std::move(*st));
                    const Frame want = scene.expected();
                    if (flagged || (got.height == want.height && first_diff_row(got, want) == -1)) continue;
                    ++silent;
                    ADD_FAILURE() << "silently wrong: seed " << seed << " tail " << tail << " last " << last << " bars " << bars
                                  << ": height " << got.height << " want " << want.height;
                    if (silent >= 5) return;
                }
}

// Byte runs that reach every branch: random bytes, the extremes 0 and 255, and
// values that sit within a few steps of each other and of the background.
struct Bytes {
    std::vector<uint8_t> a, b, keep;
};

Bytes make_bytes(size_t n, uint64_t seed, uint8_t bg) {
    corpus::Rng rng{seed};
    Bytes v{std::vector<uint8_t>(n), std::vector<uint8_t>(n), std::vector<uint8_t>(n)};
    for (size_t i = 0; i < n; ++i) {
        const uint64_t r = rng.next();
        switch (r % 4) {
            case 0: v.a[i] = uint8_t(r >> 8), v.b[i] = uint8_t(r >> 16); break;
            case 1: v.a[i] = v.b[i] = (r >> 8) % 2 ? 255 : 0; break;
            default:
                v.a[i] = uint8_t(std::clamp(int(bg) + int((r >> 8) % 7) - 3, 0, 255));
                v.b[i] = uint8_t(std::clamp(int(v.a[i]) + int((r >> 16) % 5) - 2, 0, 255));
        }
        v.keep[i] = (r >> 24) % 3 ? 0xFF : 0;
    }
    return v;
}

// Every kernel over lengths off the vector widths, from an unaligned start.
TEST(SignatureKernels, SimdMatchesScalar) {
    const size_t lengths[] = {0, 1, 2, 3, 7, 8, 9, 15, 16, 17, 23, 24, 25, 31, 33, 63, 64, 65, 200, 201, 255};
    for (uint8_t bg : {uint8_t(0), uint8_t(3), uint8_t(245), uint8_t(255)})
        for (size_t n : lengths) {
            const Bytes full = make_bytes(n + 1, n * 131 + bg, bg);
            const uint8_t *a = full.a.data() + 1, *b = full.b.data() + 1, *keep = full.keep.data() + 1;
            const std::string at = "n=" + std::to_string(n) + " bg=" + std::to_string(bg);
            EXPECT_EQ(sad_u8_kept(a, b, keep, n), sad_u8_kept_scalar(a, b, keep, n)) << at;
            EXPECT_EQ(sum_u8(a, n), sum_u8_scalar(a, n)) << at;
            EXPECT_EQ(sad_u8_value(a, bg, n), sad_u8_value_scalar(a, bg, n)) << at;
            // One byte past the end shows writes beyond n.
            std::vector<uint8_t> got(n + 1, 0xAA), want(n + 1, 0xAA);
            mask_still_u8(a, b, bg, n, got.data());
            mask_still_u8_scalar(a, b, bg, n, want.data());
            EXPECT_EQ(got, want) << "mask_still " << at;
            const uint8_t* c = full.keep.data() + 1;
            smooth3_u8(a, b, c, n, got.data());
            smooth3_u8_scalar(a, b, c, n, want.data());
            EXPECT_EQ(got, want) << "smooth3 " << at;
        }
}

// Grey sampling over widths in pixels: a 1-pixel row, widths around the 64 pixels
// one vector step reads, and every grey sum the division by 10 can meet.
TEST(SignatureKernels, GreyEvery4MatchesScalar) {
    for (size_t width : {1, 2, 3, 4, 5, 63, 64, 65, 67, 127, 128, 129, 200, 803}) {
        for (uint64_t seed : {1, 2}) {
            std::vector<uint8_t> px(width * 4 + 4);
            corpus::Rng rng{seed * 977 + width};
            for (size_t i = 0; i < px.size(); ++i) px[i] = seed == 2 && i % 3 ? 255 : uint8_t(rng.next());
            const size_t L = (width + 3) / 4;
            std::vector<uint8_t> got(L + 1, 0xAA), want(L + 1, 0xAA);
            grey_every4(px.data() + 4, width, got.data());
            grey_every4_scalar(px.data() + 4, width, want.data());
            EXPECT_EQ(got, want) << "width " << width << " seed " << seed;
        }
    }
    // R and G in steps of 5 (up to 255) and every B: all grey sums 0 … 2550.
    std::vector<uint8_t> px;
    for (int r = 0; r <= 255; r += 5)
        for (int g = 0; g <= 255; g += 5)
            for (int b = 0; b <= 255; ++b) {
                const uint8_t p[16] = {uint8_t(b), uint8_t(g), uint8_t(r), 255};
                px.insert(px.end(), p, p + 16);
            }
    const size_t width = px.size() / 4, L = width / 4;
    std::vector<uint8_t> got(L), want(L);
    grey_every4(px.data(), width, got.data());
    grey_every4_scalar(px.data(), width, want.data());
    EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace hv::longshot
