// Shift measurement over the chat corpus and over the frames that used to give
// false shifts: unchanged frames, a fixed bar, a grey 245 background.
#include <gtest/gtest.h>

#include "chat_corpus.h"
#include "longshot/sad.h"
#include "longshot/shift_measure.h"

namespace hv::longshot {
namespace {

TEST(Sad, SimdMatchesScalarAcrossLengths) {
    std::vector<uint8_t> a(300), b(300);
    for (size_t i = 0; i < a.size(); ++i) a[i] = uint8_t(i * 37), b[i] = uint8_t(i * 91 + 5);
    for (size_t n : {0, 1, 15, 16, 17, 31, 64, 255, 300}) EXPECT_EQ(sad_u8(a.data(), b.data(), n), sad_u8_scalar(a.data(), b.data(), n)) << n;
}

struct Case {
    std::string name;
    corpus::SceneSpec spec;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MeasureCorpus : public testing::TestWithParam<Case> {};

// Every pair: never a false shift; the true shift, or none where the overlap
// holds too little texture to measure; none for the still last frame and for the
// jump with no overlap. Most moving pairs are measured.
TEST_P(MeasureCorpus, ExactShiftOrNone) {
    const corpus::Scene scene = corpus::make_scene(GetParam().spec);
    uint32_t measured = 0, moving = 0;
    for (uint32_t i = 1; i < scene.offsets.size(); ++i) {
        const GreyFrame a = to_grey(scene.frame(i - 1)), b = to_grey(scene.frame(i));
        const auto got = measure_shift(a, b);
        const int32_t want = scene.shift(i);
        if (want == 0) {
            EXPECT_FALSE(got.has_value()) << "pair " << i << " got " << *got;
            EXPECT_EQ(measure_motion(a, b).motion, Motion::Still) << "pair " << i;
        } else if (!scene.overlaps(i)) {
            EXPECT_FALSE(got.has_value()) << "pair " << i;
        } else {
            if (got) EXPECT_EQ(*got, want) << "pair " << i;
            measured += got.has_value();
            moving += 1;
        }
    }
    EXPECT_GE(measured * 4, moving * 3) << measured << " of " << moving;
}

std::vector<Case> cases() {
    std::vector<Case> v;
    corpus::SceneSpec s;
    v.push_back({"grey245_fixed_bars", s});
    s.background = 250, s.seed = 2;
    v.push_back({"grey250", s});
    s.badge_from = 3, s.seed = 3;
    v.push_back({"badge", s});
    s = {};
    s.no_overlap_at = 5, s.seed = 4;
    v.push_back({"no_overlap_step", s});
    s = {};
    s.title_rows = 0, s.input_rows = 0, s.seed = 5;
    v.push_back({"no_bars", s});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Scenes, MeasureCorpus, testing::ValuesIn(cases()), [](const auto& i) { return i.param.name; });

TEST(Measure, SmallOrMismatchedFramesGiveNone) {
    GreyFrame a{std::vector<uint8_t>(100 * 159, 100), 100, 159};
    EXPECT_FALSE(measure_shift(a, a).has_value());
    GreyFrame b{std::vector<uint8_t>(100 * 200, 100), 100, 200}, c{std::vector<uint8_t>(100 * 201, 100), 100, 201};
    EXPECT_FALSE(measure_shift(b, c).has_value());
}

// A coloured picture that did not move used to be measured (colour compared with
// grey) and could yield a shift; it is now the same picture.
TEST(Measure, SinceLastTreatsUnchangedColourPictureAsStill) {
    corpus::SceneSpec s;
    const corpus::Scene scene = corpus::make_scene(s);
    const Frame f = scene.frame(2);
    EXPECT_FALSE(measure_since_last(f, to_grey(f)).has_value());
    EXPECT_FALSE(measure_since_last(std::nullopt, to_grey(f)).has_value());
    EXPECT_EQ(measure_since_last(scene.frame(1), to_grey(f)), std::optional<int32_t>(scene.shift(2)));
}

TEST(Measure, DebugLineFormat) {
    EXPECT_EQ(measure_debug_line({{230, 3.5}, {228, 4.25}}), "[measure] results=[(230, 3.5), (228, 4.25)]");
    EXPECT_EQ(measure_debug_line({{12, 2.0}}), "[measure] results=[(12, 2.0)]");
}

TEST(Measure, LastFrameSlotTakesAndStores) {
    store_last_frame(Frame{2, 1, std::vector<uint8_t>(8, 7)});
    auto f = take_last_frame();
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->width, 2u);
    EXPECT_FALSE(take_last_frame().has_value());
}

}  // namespace
}  // namespace hv::longshot
