// Recognition of text on the real screen: a plain xcb window of our own shows
// lines rendered with the system's CJK font (chat-sized, on a white and on a green
// bubble), and the steps of region recognition read them back from the screen:
// capture of the live rectangle, preparation with the region command's options,
// then the OCR channels in their default order. Runs under Xvfb (CI sets
// DISPLAY); skipped without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "../support/x11_window.h"
#include "ocr/ocr_frame.h"
#include "ocr_prep/prepare.h"
#include "text_render.h"
#include "win_cap/capture.h"

namespace hv {
namespace {

using test::Rgb;

// Away from the other tests' windows (top left), inside a 1280 × 1024 screen too.
constexpr int16_t kWinX = 700, kWinY = 860;
constexpr uint16_t kWinW = 520, kWinH = 120;

struct Line {
    const char* name;
    std::string text;
    float px;
    Rgb background, ink;
    int top;  // of its band in the window, px
};

const Line kLines[] = {
    {"white_16px", "订单号 20240518 已付款", 16.0f, {255, 255, 255}, {25, 25, 25}, 0},
    {"green_bubble_15px", "电话 13800138000", 15.0f, {149, 236, 105}, {17, 17, 17}, 60},
};
constexpr int kBandH = 60;

void PrintTo(const Line& l, std::ostream* os) { *os << l.name; }

// What the window shows: each line in its band, 20 px in from the left.
Frame window_picture(const test::TextRenderer& font) {
    Frame f = test::solid_frame(kWinW, kWinH, {245, 245, 245});
    for (const Line& l : kLines) {
        test::fill_rect(f, 0, l.top, kWinW, kBandH, l.background);
        font.draw(f, 20, l.top + (kBandH - int(l.px)) / 2, l.text, l.px, l.ink);
    }
    return f;
}

std::string without_blanks(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\n' && c != '\t' && c != '\f' && c != '\r') out += c;
    return out;
}

class X11Recognise : public testing::TestWithParam<Line> {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) return;
        auto font = test::TextRenderer::open();
        if (!font) return;
        const Frame picture = window_picture(*font);
        s_window = new test::PictureWindow(kWinX, kWinY, kWinW, kWinH, picture.bgra);
        s_shown = s_window->ok && s_window->depth == 24 && s_window->paint_until([&] {
            auto got = capture_region(Region{kWinX, kWinY, kWinW, kWinH});
            return got && got->bgra == picture.bgra;
        });
    }
    static void TearDownTestSuite() {
        delete s_window;
        s_window = nullptr;
    }
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
        ASSERT_NE(s_window, nullptr) << "no CJK font to render with";
        ASSERT_TRUE(s_window->ok && s_window->depth == 24) << "cannot open the display or it is not 24 bits deep";
        ASSERT_TRUE(s_shown) << "the window never showed on the screen";
    }

    static inline test::PictureWindow* s_window = nullptr;
    static inline bool s_shown = false;
};

// The line's band as a screen rectangle, through the region command's steps.
TEST_P(X11Recognise, ReadsTheLineOffTheScreen) {
    const Line& l = GetParam();
    auto raw = capture_region(Region{kWinX, kWinY + l.top, kWinW, kBandH});
    ASSERT_TRUE(raw) << raw.error_text();
    ASSERT_EQ(raw->width, kWinW);
    ASSERT_EQ(raw->height, uint32_t(kBandH));
    OcrPrepOptions prep;
    prep.max_scale = 3.0f;
    prep.min_text_px = 28.0f;
    prep.binarize = false;
    Frame pic = prepare_for_ocr(*raw, prep);
    auto got = ocr_frame(pic, "", "");
    ASSERT_TRUE(got) << l.name << ": " << got.error_text();
    EXPECT_EQ(got->via, "system") << l.name;
    EXPECT_EQ(without_blanks(got->text), without_blanks(l.text)) << l.name << ": read " << got->text;
}

INSTANTIATE_TEST_SUITE_P(Lines, X11Recognise, testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hv
