/*
 * Runs ocr_frame against fake channels that log their own runs, to check which were tried, in what
 * order, and what reaches the caller. The case table varies the preference string and mixes
 * successes, errors and blank texts, while a separate test pins that text returns with its blanks
 * intact. The cache tests count calls of a recogniser callback, which tells a stored outcome from
 * a fresh run.
 */
#include "ocr/ocr_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hv {
namespace {

// A fake channel: records that it ran and answers a fixed result.
struct FakeChannel {
    std::string name;
    std::optional<std::string> error;  // else succeeds with `text`
    std::string text;
};

struct OrderCase {
    std::string name;
    std::string prefer;
    FakeChannel system, http, external;
    // On success this ends at the channel that answered, so it also proves that later channels
    // were left alone.
    std::vector<std::string> want_ran;
    std::string want;  // the outcome's via, or the joined error
};

class OcrFrameOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(OcrFrameOrder, TriesChannelsInOrderAndJoinsFailures) {
    const auto& c = GetParam();
    std::vector<std::string> ran;
    std::string endpoint_seen;
    // Each channel copies its FakeChannel but holds `ran` by reference, so `ran` must outlive the
    // calls.
    auto make = [&](const FakeChannel& fc) {
        return [&ran, fc](const Frame&) -> Result<OcrOutcome> {
            ran.push_back(fc.name);
            if (fc.error) return Error{*fc.error};
            return OcrOutcome{fc.text, {fc.text}, fc.name};
        };
    };
    OcrChannels ch;
    ch.system = make(c.system);
    auto http = make(c.http);
    ch.http = [&, http](const Frame& f, std::string_view ep) {
        endpoint_seen = std::string(ep);
        return http(f);
    };
    ch.external = make(c.external);
    Frame f{1, 1, {0, 0, 0, 255}};
    auto r = ocr_frame(ch, f, " http://x ", c.prefer);
    EXPECT_EQ(ran, c.want_ran) << c.name;
    // An unexpected success or failure also fails here, as a via never equals a joined error text.
    if (r.ok()) EXPECT_EQ(r->via, c.want) << c.name;
    else EXPECT_EQ(r.error_text(), c.want) << c.name;
    // The endpoint must arrive with its surrounding blanks; it is compared only if http ran, since
    // otherwise endpoint_seen stays empty.
    if (std::find(ran.begin(), ran.end(), "http") != ran.end()) EXPECT_EQ(endpoint_seen, " http://x ");
}

const FakeChannel kSysOk{"system", std::nullopt, "甲"};
const FakeChannel kHttpOk{"http", std::nullopt, "乙"};
const FakeChannel kExtOk{"external", std::nullopt, "丙"};
const FakeChannel kSysErr{"system", "OCR 执行失败：OCR 超时（15s）", ""};
const FakeChannel kHttpErr{"http", "未配置 OCR 服务地址", ""};
// A success with only whitespace counts as a failure, but is reported as 返回空文本 instead of 不可用.
const FakeChannel kExtBlank{"external", std::nullopt, "\n\f"};
// Holds the ideographic space U+3000, so a blank check limited to ASCII would stop at this
// channel.
const FakeChannel kSysBlank{"system", std::nullopt, " \u3000 "};

INSTANTIATE_TEST_SUITE_P(
    Table, OcrFrameOrder,
    testing::Values(
        OrderCase{"default_system_first", "", kSysOk, kHttpOk, kExtOk, {"system"}, "system"},
        OrderCase{"prefer_http_first", "http", kSysOk, kHttpOk, kExtOk, {"http"}, "http"},
        OrderCase{"prefer_upper_case_is_not_http", "HTTP", kSysOk, kHttpOk, kExtOk, {"system"}, "system"},
        OrderCase{"prefer_with_blank_is_not_http", " http", kSysOk, kHttpOk, kExtOk, {"system"}, "system"},
        OrderCase{"blank_text_goes_on", "", kSysBlank, kHttpOk, kExtOk, {"system", "http"}, "http"},
        OrderCase{"all_fail_joined_in_order", "", kSysErr, kHttpErr, kExtBlank, {"system", "http", "external"},
                  "system 通道不可用：OCR 执行失败：OCR 超时（15s）；http 通道不可用：未配置 OCR 服务地址；"
                  "external 通道返回空文本"},
        OrderCase{"prefer_http_all_fail", "http", kSysErr, kHttpErr, kExtBlank, {"http", "system", "external"},
                  "http 通道不可用：未配置 OCR 服务地址；system 通道不可用：OCR 执行失败：OCR 超时（15s）；"
                  "external 通道返回空文本"}),
    [](const auto& info) { return info.param.name; });

TEST(OcrFrame, OutcomeComesBackUntrimmed) {
    OcrChannels ch;
    // The other channels stay unset because a first success ends the search.
    ch.system = [](const Frame&) -> Result<OcrOutcome> { return OcrOutcome{"  a \n", {}, "system"}; };
    auto r = ocr_frame(ch, Frame{1, 1, {0, 0, 0, 0}}, "", "");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->text, "  a \n");
    EXPECT_TRUE(r->lines.empty());
}

TEST(OcrCache, UnchangedPictureCostsNoRecognition) {
    OcrCache cache;
    Frame a{2, 1, {1, 2, 3, 255, 4, 5, 6, 255}};
    Frame b = a;
    // Byte 4 is the blue of the second pixel; size and all other bytes stay equal, so only a
    // comparison of content can notice.
    b.bgra[4] = 9;
    int runs = 0;
    // The counter makes each run's text unique: a repeated "t1" can only come from the cache.
    auto rec = [&]() -> Result<OcrOutcome> { return OcrOutcome{"t" + std::to_string(++runs), {}, "system"}; };
    EXPECT_EQ(cache.get_or_run(a, "", "", rec)->text, "t1");
    EXPECT_EQ(cache.get_or_run(a, "", "", rec)->text, "t1");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(cache.get_or_run(b, "", "", rec)->text, "t2") << "a changed pixel is recognised again";
    EXPECT_EQ(cache.get_or_run(a, "", "http", rec)->text, "t3") << "another request is recognised again";
    // failures are not kept
    int fails = 0;
    auto bad = [&]() -> Result<OcrOutcome> { ++fails; return Error{"x"}; };
    Frame c{1, 1, {7, 7, 7, 7}};
    EXPECT_FALSE(cache.get_or_run(c, "", "", bad).ok());
    EXPECT_FALSE(cache.get_or_run(c, "", "", bad).ok());
    EXPECT_EQ(fails, 2);
}

}  // namespace
}  // namespace hv
