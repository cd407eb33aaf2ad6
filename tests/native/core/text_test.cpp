/*
 * Checks the helpers that repair broken UTF-8, trim Unicode white space and split text into lines,
 * each with its own table of named inputs.
 */
#include "core/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Text, RepairAndTrim) {
    struct Case {
        const char* name;
        std::string in, repaired;
    } cases[] = {
        {"valid stays", "报表 2024", "报表 2024"},
        {"lone continuation byte", "a\x80z", "a\xEF\xBF\xBDz"},
        {"cut sequence then ascii", "\xE6\x8A" "b", "\xEF\xBF\xBD" "b"},
        {"overlong encoding", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate half", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"truncated at end", "ok\xF0\x9F\x98", "ok\xEF\xBF\xBD"},
    };
    // A sequence that starts well but is cut short becomes one U+FFFD, while bytes that cannot
    // form a character get one each: two for C0 AF, three for ED A0 80.
    for (const auto& c : cases) EXPECT_EQ(hv::repair_utf8(c.in), c.repaired) << c.name;

    struct TrimCase {
        const char* name;
        std::string in, want;
    } trims[] = {
        {"ascii spaces", "  报表 2024  ", "报表 2024"},
        {"ideographic and nbsp", "\xE3\x80\x80\xC2\xA0" "a b" "\t\n\xE2\x80\xAF", "a b"},
        {"only spaces", "   ", ""},
        {"inner kept", "a \xE3\x80\x80 b", "a \xE3\x80\x80 b"},
        {"broken byte stops trimming", " \x80 ", "\x80"},
        {"bad lead byte at the start", "\xFF a", "\xFF a"},
        {"line and paragraph separators, NEL", "\u2028\u205F x \u0085", "x"},
        {"control white space only", "\n\f", ""},
        {"empty", "", ""},
    };
    // Trimming stops at a broken byte and leaves it unrepaired.
    for (const auto& c : trims) EXPECT_EQ(hv::trim_unicode_space(c.in), c.want) << c.name;
}

TEST(Utf8Text, SplitLines) {
    struct Case {
        const char* name;
        std::string in;
        std::vector<std::string_view> want;
    } cases[] = {
        {"crlf and lf", "a\r\nb\nc", {"a", "b", "c"}},
        {"final break ends the last line", "a\n", {"a"}},
        {"blank lines kept", "\n\r\nx", {"", "", "x"}},
        {"lone cr inside stays", "a\rb\n", {"a\rb"}},
        {"empty text has no lines", "", {}},
    };
    // The views point into the row's own string, which outlives the comparison. A final break adds
    // no empty line.
    for (const auto& c : cases) EXPECT_EQ(hv::split_lines(c.in), c.want) << c.name;
}

}  // namespace
