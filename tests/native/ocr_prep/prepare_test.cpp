#include "ocr_prep/prepare.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "../ocr/text_render.h"

namespace hv {
namespace {

using test::Rgb;
using test::solid_frame;

uint8_t grey_at(const Frame& f, uint32_t x, uint32_t y) { return f.row(y)[x * 4]; }

bool all_grey_opaque(const Frame& f) {
    for (size_t i = 0; i < f.bgra.size(); i += 4)
        if (f.bgra[i] != f.bgra[i + 1] || f.bgra[i] != f.bgra[i + 2] || f.bgra[i + 3] != 255) return false;
    return true;
}

OcrPrepOptions plain(float min_text_px = 28, bool binarize = false, float max_scale = 3) {
    return {max_scale, min_text_px, binarize, /*flatten_background=*/false};
}

struct SizeCase {
    std::string name;
    uint32_t w, h;
    OcrPrepOptions opt;
    uint32_t want_w, want_h;
};

class PrepareSize : public testing::TestWithParam<SizeCase> {};

TEST_P(PrepareSize, EnlargesOnlyWhenTextIsLikelySmall) {
    const auto& c = GetParam();
    Frame in = solid_frame(c.w, c.h, {200, 100, 50});
    Frame out = prepare_for_ocr(in, c.opt);
    EXPECT_EQ(out.width, c.want_w) << c.name;
    EXPECT_EQ(out.height, c.want_h) << c.name;
    EXPECT_EQ(out.bgra.size(), size_t(out.width) * out.height * 4);
    EXPECT_TRUE(all_grey_opaque(out)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrepareSize,
    testing::Values(SizeCase{"w700_scale_below_one", 700, 10, plain(), 700, 10},
                    SizeCase{"w460_scale_1_4", 460, 10, plain(), 644, 14},
                    SizeCase{"w200_capped_by_max_scale", 200, 10, plain(), 600, 30},
                    SizeCase{"w1600_capped_by_4000px", 1600, 4, plain(200), 4000, 10},
                    SizeCase{"w3900_cap_not_above_1_05", 3900, 4, plain(300), 3900, 4},
                    SizeCase{"w4100_never_enlarged", 4100, 2, plain(300), 4100, 2},
                    SizeCase{"min_text_zero_off", 100, 10, plain(0), 100, 10},
                    SizeCase{"min_text_negative_off", 100, 10, plain(-5), 100, 10},
                    SizeCase{"max_scale_one_off", 100, 10, plain(28, false, 1.0f), 100, 10},
                    // 23 * 1.05 = 24.15: a width giving s just above 1.05 enlarges
                    SizeCase{"scale_just_above_1_05", 600, 10, plain(600.0f / 23.0f * 1.06f), 636, 11},
                    SizeCase{"scale_exactly_1_05_or_less", 600, 10, plain(600.0f / 23.0f * 1.05f), 600, 10},
                    SizeCase{"one_pixel", 1, 1, plain(), 3, 3}),
    [](const auto& info) { return info.param.name; });

TEST(Prepare, EmptyInputComesBackUnchanged) {
    for (auto [w, h] : {std::pair{0u, 5u}, std::pair{5u, 0u}}) {
        Frame in{w, h, std::vector<uint8_t>{1, 2, 3, 4}};
        Frame out = prepare_for_ocr(in, OcrPrepOptions{});
        EXPECT_EQ(out.width, w);
        EXPECT_EQ(out.height, h);
        EXPECT_EQ(out.bgra, in.bgra);
    }
}

// Grey planes built from a list of (value, count), in row-major order on one row.
Frame grey_row(const std::vector<std::pair<uint8_t, int>>& runs) {
    std::vector<uint8_t> px;
    for (auto [v, n] : runs)
        for (int i = 0; i < n; ++i) px.insert(px.end(), {v, v, v, 7});
    uint32_t w = uint32_t(px.size() / 4);
    return Frame{w, 1, std::move(px)};
}

struct ToneCase {
    std::string name;
    std::vector<std::pair<uint8_t, int>> runs;
    bool binarize;
    std::set<uint8_t> want_values;  // the grey values the output holds
};

class PrepareTone : public testing::TestWithParam<ToneCase> {};

TEST_P(PrepareTone, StretchAndThreshold) {
    const auto& c = GetParam();
    Frame out = prepare_for_ocr(grey_row(c.runs), plain(0, c.binarize));
    ASSERT_TRUE(all_grey_opaque(out)) << c.name;
    std::set<uint8_t> got;
    for (size_t i = 0; i < out.bgra.size(); i += 4) got.insert(out.bgra[i]);
    EXPECT_EQ(got, c.want_values) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrepareTone,
    testing::Values(
        ToneCase{"flat_no_stretch", {{90, 40}}, false, {90}},
        ToneCase{"flat_binarize_at_or_below_128_black", {{128, 40}}, true, {0}},
        ToneCase{"flat_binarize_above_128_white", {{129, 40}}, true, {255}},
        ToneCase{"spread_8_no_stretch", {{100, 20}, {108, 20}}, false, {100, 108}},
        ToneCase{"spread_9_stretched_to_ends", {{100, 20}, {109, 20}}, false, {0, 255}},
        ToneCase{"near_white_spread_5", {{250, 20}, {255, 20}}, false, {250, 255}},
        // under 20 pixels the low target is 0, so lo is 0 whatever the picture holds
        ToneCase{"few_pixels_lo_is_zero", {{100, 5}, {200, 5}}, false, {127, 255}},
        ToneCase{"binarize_two_tones", {{40, 30}, {60, 5}, {220, 30}}, true, {0, 255}}),
    [](const auto& info) { return info.param.name; });

TEST(Prepare, InputIsNotChanged) {
    Frame in = solid_frame(50, 40, {10, 200, 30});
    Frame copy = in;
    (void)prepare_for_ocr(in, OcrPrepOptions{});
    EXPECT_EQ(in.bgra, copy.bgra);
}

TEST(PrepareKernels, ResampleKeepsCornersAndFlatColour) {
    // 2x2 picture enlarged to 4x4: corners keep their colour, middle pixels blend.
    Frame in{2, 2, {0, 0, 0, 9, 100, 100, 100, 9, 100, 100, 100, 9, 200, 200, 200, 9}};
    auto out = ocr_prep::resample_bilinear(in.bgra.data(), in.stride(), 2, 2, 4, 4);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[(3 * 4 + 3) * 4], 200);
    EXPECT_EQ(out[3], 255);
    // (1,1) in the output sits at source (0.25, 0.25): 0 + 100*0.25 + 100*0.25 ... = 50
    EXPECT_EQ(out[(1 * 4 + 1) * 4], 50);
}

TEST(PrepareKernels, LocalMinMaxMatchBruteForce) {
    const uint32_t w = 13, h = 7, r = 2;
    std::vector<uint8_t> g(w * h);
    for (size_t i = 0; i < g.size(); ++i) g[i] = uint8_t((i * 73 + 11) % 256);
    auto mx = ocr_prep::local_max(g.data(), w, h, r);
    auto mn = ocr_prep::local_min(g.data(), w, h, r);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            uint8_t bmax = 0, bmin = 255;
            for (int dy = -int(r); dy <= int(r); ++dy)
                for (int dx = -int(r); dx <= int(r); ++dx) {
                    int xx = int(x) + dx, yy = int(y) + dy;
                    if (xx < 0 || yy < 0 || xx >= int(w) || yy >= int(h)) continue;
                    bmax = std::max(bmax, g[yy * w + xx]);
                    bmin = std::min(bmin, g[yy * w + xx]);
                }
            ASSERT_EQ(mx[y * w + x], bmax) << x << "," << y;
            ASSERT_EQ(mn[y * w + x], bmin) << x << "," << y;
        }
}

// The green-bubble line: dark text on a WeChat-green bubble in a mostly light grey
// capture. Without flattening, the 5th percentile lands on the bubble's grey and
// the stretch turns bubble and text into one black area; with it, the text stays
// dark on white, also through Otsu.
TEST(Prepare, GreenBubbleTextSurvives) {
    auto font = test::TextRenderer::open();
    if (!font) GTEST_SKIP() << "fonts-noto-cjk missing";
    Frame f = solid_frame(700, 160, {245, 245, 245});
    test::fill_rect(f, 300, 40, 360, 60, {149, 236, 105});
    font->draw(f, 312, 58, "订单号：4822997307052207", 16, {25, 25, 25});

    // ink contrast inside the bubble: text pixels vs the bubble's own pixels
    auto contrast = [](const Frame& p) {
        int darkest = 255, bubble = p.row(45)[(310) * 4];
        for (uint32_t y = 55; y < 80; ++y)
            for (uint32_t x = 312; x < 640; ++x) darkest = std::min<int>(darkest, p.row(y)[x * 4]);
        return bubble - darkest;
    };
    for (bool binarize : {false, true}) {
        Frame spec_only = prepare_for_ocr(f, {3, 28, binarize, false});
        Frame flattened = prepare_for_ocr(f, {3, 28, binarize, true});
        EXPECT_LT(contrast(spec_only), 40) << "binarize=" << binarize << ": the old steps keep the text";
        EXPECT_GE(contrast(flattened), 180) << "binarize=" << binarize;
        EXPECT_GE(grey_at(flattened, 310, 45), 240) << "bubble background becomes white";
    }
}

// A dark theme: light text on a dark grey bubble on a near-black list, and dark
// text on a green bubble beside it. Both lines come out as dark text on white,
// close to the bubbles' borders too; the list around them turns white.
TEST(Prepare, DarkThemeTextBecomesDarkOnWhite) {
    auto font = test::TextRenderer::open();
    if (!font) GTEST_SKIP() << "fonts-noto-cjk missing";
    Frame f = solid_frame(700, 200, {17, 17, 17});
    test::fill_rect(f, 40, 20, 360, 60, {44, 44, 44});
    font->draw(f, 52, 38, "收货电话 13905394463", 16, {214, 214, 214});
    test::fill_rect(f, 300, 110, 360, 60, {62, 181, 117});
    font->draw(f, 312, 128, "订单号：4822997307052207", 16, {17, 17, 17});

    Frame out = prepare_for_ocr(f, {3, 0, false, true});
    auto darkest = [&](uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
        int d = 255;
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = x0; x < x1; ++x) d = std::min<int>(d, grey_at(out, x, y));
        return d;
    };
    for (auto [x, y, what] : {std::tuple{20u, 100u, "list"}, {46u, 24u, "dark bubble"}, {306u, 114u, "green bubble"}})
        EXPECT_GE(grey_at(out, x, y), 230) << what << " becomes white";
    EXPECT_LE(darkest(52, 38, 300, 60), 60) << "light text becomes dark";
    EXPECT_LE(darkest(312, 128, 640, 150), 60) << "dark text stays dark";
    // no dark band along the bubbles' borders, above and below the text
    EXPECT_GE(darkest(60, 21, 380, 27), 200);
    EXPECT_GE(darkest(320, 164, 640, 169), 200);
}

// Two lines of dense 12 px light text on a dark bubble, as the dark theme shows a
// two-line message: the rows between the lines stay white. Light strokes cover
// more than a third of such a neighbourhood, which once left dark specks there
// and cost the second line its start.
TEST(Prepare, DarkThemeLineGapStaysWhite) {
    auto font = test::TextRenderer::open();
    if (!font) GTEST_SKIP() << "fonts-noto-cjk missing";
    Frame f = solid_frame(400, 80, {17, 17, 17});
    test::fill_rect(f, 20, 10, 200, 50, {44, 44, 44});
    font->draw(f, 30, 20, "您好，我想下单两箱苹果", 12, {214, 214, 214});
    font->draw(f, 30, 39, "麻烦开一下发票，谢谢", 12, {214, 214, 214});
    // the rows without ink between the two lines
    auto inked = [&](uint32_t y) {
        for (uint32_t x = 20; x < 220; ++x)
            if (f.row(y)[x * 4] > 100) return true;
        return false;
    };
    uint32_t gap_top = 10;
    while (gap_top < 60 && !inked(gap_top)) ++gap_top;
    while (gap_top < 60 && inked(gap_top)) ++gap_top;
    uint32_t gap_bottom = gap_top;
    while (gap_bottom < 60 && !inked(gap_bottom)) ++gap_bottom;
    ASSERT_GT(gap_bottom, gap_top + 1) << "the lines touch";
    ASSERT_LT(gap_bottom, 60u) << "no second line";

    Frame out = prepare_for_ocr(f, {3, 0, false, true});
    for (uint32_t y = gap_top; y < gap_bottom; ++y)
        for (uint32_t x = 20; x < 220; ++x) ASSERT_GE(grey_at(out, x, y), 200) << "dark speck at " << x << "," << y;
}

// White text on the login card's lighter blue (#5a8dff, grey 139, above the dark
// background level) beside a white side: the text comes out dark on white, the
// panel and the white side white, with no band along the panel's edge. It once
// stayed white on white and the panel read as empty.
TEST(Prepare, WhiteTextOnAMidBluePanelBecomesDark) {
    auto font = test::TextRenderer::open();
    if (!font) GTEST_SKIP() << "fonts-noto-cjk missing";
    Frame f = solid_frame(600, 160, {255, 255, 255});
    test::fill_rect(f, 0, 0, 300, 160, {90, 141, 255});
    font->draw(f, 24, 40, "客服热线 400-000-0000", 16, {255, 255, 255});
    font->draw(f, 324, 40, "账号登录", 16, {31, 31, 31});

    Frame out = prepare_for_ocr(f, {3, 0, false, true});
    auto darkest = [&](uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
        int d = 255;
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = x0; x < x1; ++x) d = std::min<int>(d, grey_at(out, x, y));
        return d;
    };
    for (auto [x, y, what] : {std::tuple{10u, 120u, "panel"}, {450u, 120u, "white side"}})
        EXPECT_GE(grey_at(out, x, y), 230) << what << " becomes white";
    EXPECT_LE(darkest(24, 40, 280, 60), 60) << "white text becomes dark";
    EXPECT_LE(darkest(324, 40, 400, 60), 60) << "dark text stays dark";
    EXPECT_GE(darkest(290, 100, 310, 150), 200) << "no band along the panel's edge";
}

}  // namespace
}  // namespace hv
