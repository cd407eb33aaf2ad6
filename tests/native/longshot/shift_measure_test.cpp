// Shift measurement over the chat corpus and over the frames that used to give
// false shifts: unchanged frames, a fixed bar, a grey 245 background.
#include <gtest/gtest.h>

#include "chat_corpus.h"
#include "longshot/sad.h"
#include "longshot/shift_measure.h"

namespace hv::longshot {
namespace {

TEST(Sad, SimdMatchesScalarAcrossLengths) {
    std::vector<uint8_t> a(300), b(300), ma(300), mb(300);
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = uint8_t(i * 37), b[i] = uint8_t(i * 91 + 5), ma[i] = (i * 7) % 5 ? 0xFF : 0, mb[i] = (i * 3) % 4 ? 0xFF : 0;
    for (size_t n : {0, 1, 7, 8, 9, 15, 16, 17, 31, 33, 64, 255, 299, 300}) {
        EXPECT_EQ(sad_u8(a.data(), b.data(), n), sad_u8_scalar(a.data(), b.data(), n)) << n;
        EXPECT_EQ(count_diff_u8(a.data(), ma.data(), n), count_diff_u8_scalar(a.data(), ma.data(), n)) << n;
        const MaskedSad m = sad_u8_masked(a.data(), b.data(), ma.data(), mb.data(), n),
                        r = sad_u8_masked_scalar(a.data(), b.data(), ma.data(), mb.data(), n);
        EXPECT_EQ(m.sum, r.sum) << n;
        EXPECT_EQ(m.count, r.count) << n;
        std::vector<uint8_t> c1((n + 7) / 8 + 1, 0xAA), c2 = c1;
        cell_means8(a.data() + 1, n, c1.data());  // unaligned start, odd widths, a 1-pixel row
        cell_means8_scalar(a.data() + 1, n, c2.data());
        EXPECT_EQ(c1, c2) << n;
        EXPECT_EQ(c1.back(), 0xAA) << n;  // writes ⌈n / 8⌉ cells only
    }
    const uint8_t px[3] = {10, 20, 31};
    uint8_t out = 0;
    cell_means8(px, 3, &out);
    EXPECT_EQ(out, 20);
}

struct Case {
    std::string name;
    corpus::SceneSpec spec;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MeasureCorpus : public testing::TestWithParam<Case> {};

// Every pair: never a false shift; the true shift, or none where the overlap
// holds too little texture to measure or fits several shifts equally (a run of
// identical bubbles), in which case the true shift is among the alternatives and
// the shift the caller expects settles it. None for the still last frame and for
// the jump with no overlap. Most moving pairs are measured once settled.
TEST_P(MeasureCorpus, ExactShiftOrNone) {
    const corpus::Scene scene = corpus::make_scene(GetParam().spec);
    uint32_t measured = 0, moving = 0;
    for (uint32_t i = 1; i < scene.offsets.size(); ++i) {
        const GreyFrame a = to_grey(scene.frame(i - 1)), b = to_grey(scene.frame(i));
        const ShiftOutcome o = measure_motion(a, b);
        const auto got = measure_shift(a, b);
        const int32_t want = scene.shift(i);
        if (want == 0) {
            EXPECT_FALSE(got.has_value()) << "pair " << i << " got " << *got;
            EXPECT_EQ(o.motion, Motion::Still) << "pair " << i;
        } else if (!scene.overlaps(i)) {
            EXPECT_FALSE(got.has_value()) << "pair " << i;
        } else {
            if (got) EXPECT_EQ(*got, want) << "pair " << i;
            if (!o.alternatives.empty()) {
                EXPECT_FALSE(got.has_value());
                bool listed = false;
                for (const auto& m : o.bands) listed |= m.shift == want;
                EXPECT_TRUE(listed) << "pair " << i << ": " << measure_debug_line(o.bands);
            }
            // The step the caller asked for, off by the jitter.
            const ShiftOutcome settled = measure_motion(a, b, int32_t(scene.spec.step), 8);
            if (settled.motion == Motion::Moved) EXPECT_EQ(settled.shift, want) << "pair " << i;
            measured += settled.motion == Motion::Moved;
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
    s = {};
    s.background = 17, s.seed = 10;  // a dark theme
    v.push_back({"dark17", s});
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
    const Frame g = scene.frame(3);  // frames 2 and 3 share no repeated bubble
    EXPECT_EQ(measure_since_last(f, to_grey(g)), std::optional<int32_t>(scene.shift(3)));
}

// A tall grey picture seen through a window of `h` rows at `top`.
GreyFrame window(const GreyFrame& tall, uint32_t top, uint32_t h) {
    GreyFrame g{std::vector<uint8_t>(tall.pixels.begin() + size_t(top) * tall.width,
                                     tall.pixels.begin() + size_t(top + h) * tall.width),
                tall.width, h};
    return g;
}

// Rows of unique "text" lines (random cells) or of one repeated line pattern, on
// a flat background.
GreyFrame picture(uint32_t w, const std::vector<std::pair<uint32_t, char>>& runs, uint8_t bg = 245) {
    GreyFrame g;
    g.width = w;
    for (auto& r : runs) g.height += r.first;
    g.pixels.assign(size_t(w) * g.height, bg);
    corpus::Rng rng{3}, period{11};
    uint32_t y = 0;
    for (auto& [rows, kind] : runs) {
        std::vector<uint8_t> repeat(size_t(w) * 40);
        for (auto& v : repeat) v = period.next() % 3 ? bg : uint8_t(period.next() % 120);
        for (uint32_t k = 0; k < rows; ++k, ++y)
            for (uint32_t x = 0; x < w; ++x) {
                uint8_t& v = g.pixels[size_t(y) * w + x];
                if (kind == 'u') v = rng.next() % 3 ? bg : uint8_t(rng.next() % 120);
                if (kind == 'r') v = repeat[size_t(k % 40) * w + x];
            }
    }
    return g;
}

// The faults behind the false shifts, one per case: content that repeats with a
// period (identical bubbles) fits one period off as well as the true shift and the
// smallest such shift used to win; a floating badge over repeated content adds the
// same difference at every shift, so the shift with the longest overlap used to
// win; an overlap with little texture well inside a mostly blank frame used to be
// left unmeasured.
TEST(Measure, FalseShiftCauses) {
    struct Case {
        std::string name;
        GreyFrame tall;
        uint32_t from, to;          // window tops of the earlier and the later frame
        bool badge;
        std::optional<int32_t> want;  // none: ambiguous, the true shift among the alternatives
    };
    const uint32_t w = 300, h = 400;
    std::vector<Case> cases = {
        {"periodic_run", picture(w, {{300, 'u'}, {400, 'r'}, {400, 'u'}}), 60, 340, false, std::nullopt},
        {"badge_over_run", picture(w, {{300, 'u'}, {400, 'r'}, {400, 'u'}}), 60, 340, true, std::nullopt},
        {"badge_unique", picture(w, {{1100, 'u'}}), 60, 340, true, 280},
        {"sparse_overlap", picture(w, {{330, 'n'}, {12, 'u'}, {300, 'n'}, {400, 'u'}}), 0, 290, false, 290},
    };
    for (const auto& c : cases) {
        GreyFrame a = window(c.tall, c.from, h), b = window(c.tall, c.to, h);
        if (c.badge)
            for (GreyFrame* g : {&a, &b})
                for (uint32_t y = 30; y < 56; ++y)
                    for (uint32_t x = 200; x < 250; ++x) g->pixels[size_t(y) * w + x] = (x + y) % 5 ? 110 : 255;
        const int32_t shift = int32_t(c.to - c.from);
        const ShiftOutcome o = measure_motion(a, b);
        if (c.want) {
            EXPECT_EQ(o.motion, Motion::Moved) << c.name << " " << measure_debug_line(o.bands);
            EXPECT_EQ(o.shift, *c.want) << c.name;
            continue;
        }
        EXPECT_EQ(o.motion, Motion::Unknown) << c.name << " got " << o.shift;
        EXPECT_FALSE(o.alternatives.empty()) << c.name;
        bool listed = false;
        for (const auto& m : o.bands) listed |= m.shift == shift;
        EXPECT_TRUE(listed) << c.name << " " << measure_debug_line(o.bands);
        const ShiftOutcome settled = measure_motion(a, b, shift + 1, 4);
        EXPECT_EQ(settled.motion, Motion::Moved) << c.name;
        EXPECT_EQ(settled.shift, shift) << c.name;
    }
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
