// The built-in stitcher over the chat corpus (pixel-exact against the ground
// truth) and over the edge cases of its frame checks and height limit.
#include <gtest/gtest.h>

#include "chat_corpus.h"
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

}  // namespace
}  // namespace hv::longshot
