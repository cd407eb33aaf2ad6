// The bridge's reading of a page's message: every message yields a call or the
// error it is answered with, the id kept whenever one is there.
#include <gtest/gtest.h>

#include <string>

#include "core/json_strict.h"
#include "lib/call_message.h"

namespace hv {
namespace {

using nlohmann::json;

// Wraps inner in depth pairs of brackets: nested(2) gives "[[1]]", which is two levels deep.
std::string nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

// One message and its outcome. want_cmd chooses the branch: set, the command and arguments are
// compared; null, the error text is. want_args comes last with a default of {}, so rows can leave
// it out, and args sent as null are expected to read as {} too.
struct Case {
    const char* name;
    std::string text;
    json want_id;
    const char* want_cmd;  // nullptr: an error is wanted
    const char* want_error;
    json want_args = json::object();
};

class DecodeCall : public testing::TestWithParam<Case> {};

TEST_P(DecodeCall, GivesACallOrTheAnswer) {
    const Case& c = GetParam();
    CallMessage m = decode_call_message(c.text);
    // Checked for good and bad calls alike, since the page matches an answer to its call by the
    // id. It is null when the text doesn't parse, isn't a map or has no id.
    EXPECT_EQ(m.id, c.want_id);
    if (c.want_cmd) {
        // The streamed text is evaluated only when the expectation fails, so the empty optional is
        // not dereferenced on success.
        EXPECT_FALSE(m.error) << *m.error;
        EXPECT_EQ(m.cmd, c.want_cmd);
        EXPECT_EQ(m.args, c.want_args);
    } else {
        ASSERT_TRUE(m.error);
        EXPECT_EQ(*m.error, c.want_error);
    }
}

// Built from the constant so the expected texts follow a change of the limit.
const std::string kDepthText = "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";

INSTANTIATE_TEST_SUITE_P(
    Messages, DecodeCall,
    testing::Values(
        Case{"plain call", R"({"id":7,"cmd":"setting_get","args":{"section":"system"}})", 7, "setting_get", nullptr,
             {{"section", "system"}}},
        Case{"args left out or null", R"({"id":"a","cmd":"device_mac","args":null})", "a", "device_mac", nullptr},
        Case{"cmd a number", R"({"id":1,"cmd":3,"args":{}})", 1, nullptr,
             "invalid call `cmd`: invalid type: integer `3`, expected a string"},
        Case{"cmd null", R"({"id":1,"cmd":null})", 1, nullptr, "invalid call `cmd`: invalid type: null, expected a string"},
        Case{"cmd an object", R"({"id":1,"cmd":{"a":1}})", 1, nullptr, "invalid call `cmd`: invalid type: map, expected a string"},
        Case{"no cmd", R"({"id":1})", 1, nullptr, "invalid call: missing key cmd"},
        Case{"no id", R"({"cmd":"device_mac"})", nullptr, nullptr, "invalid call: missing key id"},
        Case{"args a list", R"({"id":2,"cmd":"device_mac","args":[1]})", 2, nullptr,
             "invalid call `args`: invalid type: sequence, expected a map"},
        Case{"not JSON", "{id:1,", nullptr, nullptr,
             "invalid call: not a JSON text (NaN, Infinity and unpaired quotes are not JSON)"},
        Case{"NaN", R"({"id":1,"cmd":"x","args":{"v":NaN}})", nullptr, nullptr,
             "invalid call: not a JSON text (NaN, Infinity and unpaired quotes are not JSON)"},
        Case{"a list, not a call", "[1,2]", nullptr, nullptr,
             "invalid call: invalid type: sequence, expected a map with id, cmd and args"},
        Case{"lone high surrogate", R"({"id":3,"cmd":"setting_get","args":{"section":"\ud800"}})", 3, "setting_get",
             nullptr, {{"section", "\xEF\xBF\xBD"}}},
        Case{"lone low surrogate before text", R"({"id":3,"cmd":"c","args":{"s":"a\udc00b"}})", 3, "c", nullptr,
             {{"s", "a\xEF\xBF\xBD" "b"}}},
        Case{"pair kept, escaped backslash left alone", R"({"id":4,"cmd":"c","args":{"s":"\ud83d\ude00\\ud800"}})", 4, "c",
             nullptr, {{"s", "\xF0\x9F\x98\x80\\ud800"}}},
        Case{"deepest value that fits", R"({"id":8,"cmd":"c","args":{"v":)" + nested(kMaxJsonDepth - 2) + "}}", 8, "c", nullptr,
             {{"v", json::parse(nested(kMaxJsonDepth - 2))}}},
        Case{"whole message too deep", nested(100000), nullptr, nullptr,
             "invalid call: invalid type: sequence, expected a map with id, cmd and args"}),
    [](const testing::TestParamInfo<Case>& i) {
        // Test names in gtest may hold letters, digits and underscores and must be unique, so
        // "plain call" becomes "plain_call". Two row names that differ just in punctuation would
        // collide.
        std::string n = i.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// The deep rows' texts name the argument and the command; kept apart from the table
// because the limit is part of the text.
TEST(DecodeCallDepth, NamesTheDeepArgument) {
    EXPECT_EQ(*decode_call_message(R"({"id":5,"cmd":"setting_set","args":{"section":"system","value":)" + nested(100000) + "}}").error,
              "invalid args `value` for command `setting_set`: " + kDepthText);
    EXPECT_EQ(*decode_call_message(R"({"id":6,"cmd":"event.emit","args":{"event":"e","payload":)" + nested(500) + "}}").error,
              "invalid args `payload` for command `event.emit`: " + kDepthText);
    // A deep id is refused without naming a command. The row relies on kMaxJsonDepth being below
    // 301, as the id's 300 levels sit inside the call's map.
    EXPECT_EQ(*decode_call_message(R"({"id":)" + nested(300) + R"(,"cmd":"c"})").error, "invalid call: " + kDepthText);
}

// Long string values take a shortcut past the lexer: the call must come out as the
// plain parse gives it, and what the parse refuses stays refused.
TEST(DecodeCallLongStrings, SameAsAPlainParse) {
    const std::string a(5000, 'a'), b64(70000, '+');
    // 2000 rounds of a 3-byte and a 4-byte character give 14000 bytes, so a long string is also
    // tried with multi-byte text.
    const std::string zh = [] {
        std::string s;
        for (int i = 0; i < 2000; ++i) s += "\xE4\xB8\xAD\xF0\x9F\x98\x80";  // 中 and an emoji
        return s;
    }();
    // The long runs sit where a shortcut could lose its place: as a plain value, inside a list, as
    // a key, just before escapes, and before a comma with spaces around it.
    const std::string texts[] = {
        R"({"id":1,"cmd":"c","args":{"png":")" + b64 + R"("}})",
        R"({"id":2,"cmd":"c","args":{"frames":[")" + a + R"(","s",")" + zh + R"("],"n":3,")" + a + R"(":"key"}})",
        R"({"id":3,"cmd":"c","args":{"esc":")" + a + R"(\"\\\u0041","after":")" + a + R"(" , "q" : "x"}})",
        R"({"id":4,"cmd":"c","args":{"s":"x","t":")" + a + R"(","u":"\u00e9"}})",
    };
    for (const std::string& text : texts) {
        CallMessage m = decode_call_message(text);
        ASSERT_FALSE(m.error) << *m.error;
        // nlohmann's own parse supplies the expected value, so a new text needs no hand-written
        // result.
        EXPECT_EQ(m.args, json::parse(text)["args"]) << text.substr(0, 40);
    }
    // Each text hides its flaw behind 5000 good bytes: a raw control character, NUL in an overlong
    // form, a surrogate encoded as UTF-8, and a string that never closes. A shortcut that skipped
    // checking the run's tail would let them through.
    for (const std::string& bad : {R"({"id":5,"cmd":"c","args":{"s":")" + a + "\x01" + R"("}})",
                                   R"({"id":6,"cmd":"c","args":{"s":")" + a + "\xC0\x80" + R"("}})",
                                   R"({"id":7,"cmd":"c","args":{"s":")" + a + "\xED\xA0\x80" + R"("}})",
                                   R"({"id":8,"cmd":"c","args":{"s":")" + a})
        EXPECT_TRUE(decode_call_message(bad).error) << bad.substr(bad.size() - 8);
}

// The limit itself is accepted and one level more is refused. The last text shows that depth below
// a map counts as well.
TEST(StrictJson, RefusesDocumentsDeeperThanTheLimit) {
    EXPECT_TRUE(parse_json_strict(nested(kMaxJsonDepth)));
    EXPECT_FALSE(parse_json_strict(nested(kMaxJsonDepth + 1)));
    EXPECT_FALSE(parse_json_strict(R"({"system":)" + nested(100000) + "}"));
}

}  // namespace
}  // namespace hv
