// Screens that are not chats, prepared and recognised by the in-process "system"
// channel: each comes back with text, and every order number, phone and amount
// in it is read exactly.
#include <gtest/gtest.h>

#include "ocr/system_channel.h"
#include "ocr_prep/prepare.h"
#include "screen_scenes.h"

namespace hv {
namespace {

// The numbers of a text that matter (order numbers, phones, amounts): runs of
// digits, with the dots and dashes inside them, of three characters or more.
std::vector<std::string> numbers_of(std::string_view s) {
    std::vector<std::string> out;
    std::string run;
    auto flush = [&] {
        while (!run.empty() && (run.back() == '.' || run.back() == '-')) run.pop_back();
        if (run.size() >= 3) out.push_back(run);
        run.clear();
    };
    for (char c : s) {
        if ((c >= '0' && c <= '9') || (!run.empty() && (c == '.' || c == '-')))
            run += c;
        else
            flush();
    }
    flush();
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

class ScreenScenes : public testing::TestWithParam<size_t> {};

TEST_P(ScreenScenes, ComeBackWithTheirNumbersExact) {
    auto font = test::TextRenderer::open();
    if (!font) GTEST_SKIP() << "fonts-noto-cjk missing";
    const test::SceneCapture c = test::screen_scenes()[GetParam()](*font);
    auto r = system_ocr(prepare_for_ocr(c.frame, OcrPrepOptions{}));
    ASSERT_TRUE(r.ok()) << c.name << ": " << r.error_text();
    ASSERT_FALSE(r->lines.empty()) << c.name;
    // Each number of the truth is read in full, within one line.
    for (const auto& want : c.lines)
        for (const auto& n : numbers_of(want)) {
            bool found = false;
            for (const auto& got : r->lines) {
                std::string packed;
                for (char ch : got)
                    if (ch != ' ') packed += ch;
                found = found || packed.find(n) != std::string::npos;
            }
            EXPECT_TRUE(found) << c.name << ": " << n << " of \"" << want << "\" not read; got:\n" << joined(r->lines);
        }
}

const char* const kSceneNames[] = {"Form", "Table", "ColouredPanels", "LoginWindow", "LoginPanel"};

INSTANTIATE_TEST_SUITE_P(, ScreenScenes, testing::Range<size_t>(0, 5),
                         [](const testing::TestParamInfo<size_t>& i) { return std::string(kSceneNames[i.param]); });

}  // namespace
}  // namespace hv
