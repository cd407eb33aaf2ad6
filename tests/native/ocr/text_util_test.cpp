/*
 * Pins the text clean-up helpers with literal inputs and exact expected strings, each test calling
 * one pure function; table rows carry a label so a failure names its case.
 */
#include "ocr/text_util.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

TEST(TextUtil, LinesSplitTrimAndDropBlanks) {
    struct Case { std::string name, in; std::vector<std::string> want; };
    // A carriage return goes only at a line's edge, so "word\r" gives "word" while "a\rb" stays
    // one line.
    for (const auto& c : std::vector<Case>{
             {"crlf_and_lf", "word\r\n\r\n  two  \n", {"word", "two"}},
             {"last_piece_without_newline", "a\nb", {"a", "b"}},
             {"lone_cr_stays_inside", "a\rb\n", {"a\rb"}},
             {"only_blank", "\n \n\t", {}}})
        EXPECT_EQ(ocr_text_lines(c.in), c.want) << c.name;
}

TEST(TextUtil, Utf8PrefixCutsAtWholeCharacters) {
    // 198 ASCII bytes, then a three-byte character at bytes 199..201
    std::string s = std::string(198, 'a') + "中" + std::string(99, 'b');
    // The limits below count bytes, so they mean nothing unless 198 + 3 + 99 = 300 holds.
    ASSERT_EQ(s.size(), 300u);
    // Byte 200 is the character's second, so the cut falls back to 198.
    EXPECT_EQ(utf8_prefix(s, 200), std::string(198, 'a'));
    EXPECT_EQ(utf8_prefix(s, 201), std::string(198, 'a') + "中");
    EXPECT_EQ(utf8_prefix("short", 200), "short");
}

TEST(TextUtil, SanitizeReplacesInvalidBytes) {
    // The literal is split because a hex escape would otherwise swallow the b as another digit.
    EXPECT_EQ(utf8_sanitize("a\xFF" "b"), "a\uFFFD" "b");
    EXPECT_EQ(utf8_sanitize("\xE4\xB8"), "\uFFFD\uFFFD");    // cut character
    // One replacement per byte, not per sequence: three bytes give three marks.
    EXPECT_EQ(utf8_sanitize("\xED\xA0\x80"), "\uFFFD\uFFFD\uFFFD");  // surrogate
    EXPECT_EQ(utf8_sanitize("中文"), "中文");
}

TEST(TextUtil, JoinCjkSpacesKeepsLatinBlanks) {
    struct Case { std::string in, want; };
    // A blank goes only when both neighbours are CJK, the full-width colon included; beside a
    // digit or Latin letter it stays.
    for (const auto& c : std::vector<Case>{{"订 单 号 ： 123", "订单号： 123"},
                                           {"单号 SF519 请 查收", "单号 SF519 请查收"},
                                           {"hello world", "hello world"},
                                           {"合计 183.06 元", "合计 183.06 元"}})
        EXPECT_EQ(join_cjk_spaces(c.in), c.want) << c.in;
}

TEST(TextUtil, DropStrayMarksKeepsQuotesInsideWords) {
    struct Case { std::string in, want; };
    // A mark goes only when it stands alone between blanks, and two in a row leave one blank; a
    // text that is nothing but a mark is kept.
    for (const auto& c : std::vector<Case>{{"订单号 \" 交易时间 | 金额", "订单号 交易时间 金额"},
                                           {"wx1001 ‘ FR20240501 丨 “ 99.00", "wx1001 FR20240501 99.00"},
                                           {"李\"小\"红,上海 订单支付", "李\"小\"红,上海 订单支付"},
                                           {"\"", "\""},
                                           {"hello  world", "hello  world"}})
        EXPECT_EQ(drop_stray_marks(c.in), c.want) << c.in;
}

}  // namespace
}  // namespace hv
