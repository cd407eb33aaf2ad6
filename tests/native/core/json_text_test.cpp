// json_text against the library's own compact writer, over values whose long
// strings take the verbatim path or must not (escapes, control characters, broken
// UTF-8 in every position), nested in objects and arrays.
#include <gtest/gtest.h>

#include <string>

#include "core/json_text.h"

namespace hv {
namespace {

using nlohmann::json;

std::string library(const json& v) { return v.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string longer(std::string piece, size_t n = 5000) {
    std::string s;
    while (s.size() < n) s += piece;
    return s;
}

struct Case {
    const char* name;
    json value;
};

TEST(JsonText, WritesWhatTheLibraryWrites) {
    const std::string ascii = longer("abcdefghij0123456789 /+=");
    const std::string cjk = longer("衡岫截图𝄞");
    const Case cases[] = {
        {"scalars", json::array({nullptr, true, false, 0, -7, 1.5, 1e300, "short \"q\" \\ \n"})},
        {"empty containers", json{{"a", json::object()}, {"b", json::array()}, {"c", ascii}}},
        {"long ascii", ascii},
        {"long cjk and astral", cjk},
        {"quote at the end", ascii + "\""},
        {"backslash in the middle", ascii + "\\" + ascii},
        {"control character", ascii + "\x01"},
        {"delete character is not escaped", ascii + "\x7f"},
        {"broken utf-8 at the end", ascii + "\xE8\xA1"},
        {"lone continuation byte", "\x80" + ascii},
        {"encoded surrogate", ascii + "\xED\xA0\x80"},
        {"overlong encoding", ascii + "\xC0\xAF"},
        {"beyond U+10FFFF", ascii + "\xF4\x90\x80\x80"},
        {"answer shape", json{{"id", 12}, {"ok", true}, {"value", {{"png", ascii}, {"width", 800}, {"height", 1000}}}}},
        {"nested arrays", json::array({json::array({ascii, 1}), json::object({{longer("k"), cjk}}), "x"})},
        {"long key with escape", json{{ascii + "\n", 1}}},
    };
    for (const Case& c : cases) EXPECT_EQ(json_text(c.value), library(c.value)) << c.name;
}

}  // namespace
}  // namespace hv
