// The interface-screen corpus (tests/native/ocr/screens, see ui_corpus.h) through
// the preparation and the in-process "system" channel: a regression guard on its
// figures, the tuning set and the held-out set apart. The goals (98 % read, 3 %
// added, order and digit strings whole) are the benchmark's (bench/ocr_bench.cpp);
// the floors here are what the current recognition reaches, less a margin.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "ocr/system_channel.h"
#include "ocr_prep/prepare.h"
#include "ui_corpus.h"

namespace hv {
namespace {

using test::UiScore;

struct ScoreCase {
    const char* name;
    std::vector<std::string> truth, got;
    double read, added, order, digits;
};

class UiScoring : public testing::TestWithParam<ScoreCase> {};

TEST_P(UiScoring, MeasuresWhatAPersonWouldSee) {
    const ScoreCase& c = GetParam();
    const UiScore s = test::score_ui(c.truth, c.got);
    EXPECT_NEAR(s.read(), c.read, 0.005);
    EXPECT_NEAR(s.added(), c.added, 0.005);
    EXPECT_NEAR(s.order(), c.order, 0.005);
    EXPECT_NEAR(s.digits(), c.digits, 0.005);
}

const std::vector<std::string> kTable = {"订单号 金额 状态", "wx1001 99.00 已付", "wx1002 45.50 退款"};

INSTANTIATE_TEST_SUITE_P(
    , UiScoring,
    testing::Values(
        ScoreCase{"Exact", kTable, {"订单号 金额 状态", "wx1001 99.00 已付", "wx1002 45.50 退款"}, 1, 0, 1, 1},
        // full-width forms and blanks are not errors
        ScoreCase{"FullWidthAndBlanks", {"金额：99.00"}, {"金 额:99.00"}, 1, 0, 1, 1},
        // every character back, but column after column: order falls, read does not
        ScoreCase{"ByColumns", kTable, {"订单号", "wx1001", "wx1002", "金额", "99.00", "45.50", "状态", "已付", "退款"}, 1, 0,
                  22.0 / 33.0, 1},
        // a stray quote between columns is added, a digit string with one digit wrong is not exact
        ScoreCase{"StrayQuoteAndWrongDigit", {"wx1001 99.00"}, {"wx1001 \" 99.08"}, 10.0 / 11.0, 2.0 / 11.0, 1, 0.5},
        // lines read in another order than a person's are still read
        ScoreCase{"LinesSwapped", {"第一行", "第二行"}, {"第二行", "第一行"}, 1, 0, 0.5, 1},
        ScoreCase{"NothingRead", {"衡岫旗舰店 营业中"}, {}, 0, 0, 1, 1}),
    [](const testing::TestParamInfo<ScoreCase>& i) { return std::string(i.param.name); });

struct Floor {
    double read, added, order, digits;
};

TEST(UiCorpus, KeepsItsFigures) {
    const auto corpus = test::load_ui_corpus();
    ASSERT_FALSE(corpus.empty()) << "no regions under " << test::ui_corpus_dir();
    std::map<std::string, UiScore> kinds;
    UiScore tuning, held_out;
    for (const auto& c : corpus) {
        auto r = system_ocr(prepare_for_ocr(c.frame, OcrPrepOptions{}));
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error_text();
        const UiScore s = test::score_ui(c.lines, r->lines);
        kinds[c.kind].add(s);
        (c.held_out ? held_out : tuning).add(s);
    }
    auto line = [](const std::string& what, const UiScore& s) {
        std::printf("%-10s read %5.1f %%  added %5.1f %%  order %5.1f %%  digits %5.1f %%  (%zu regions, %zu chars, %zu digit strings)\n",
                    what.c_str(), 100 * s.read(), 100 * s.added(), 100 * s.order(), 100 * s.digits(), s.regions, s.shown,
                    s.digit_strings);
    };
    for (const auto& [k, s] : kinds) line(k, s);
    line("tuning", tuning);
    line("held out", held_out);
    // What the current build reaches, less a margin for the engine's own variation.
    const Floor floor{0.78, 0.26, 0.93, 0.97};
    for (const auto& [what, s] : {std::pair{"tuning", tuning}, std::pair{"held out", held_out}}) {
        if (!s.regions) continue;
        EXPECT_GE(s.read(), floor.read) << what;
        EXPECT_LE(s.added(), floor.added) << what;
        EXPECT_GE(s.order(), floor.order) << what;
        EXPECT_GE(s.digits(), floor.digits) << what;
    }
}

}  // namespace
}  // namespace hv
