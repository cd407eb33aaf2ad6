/*
 * Parses JSON more strictly than the library does by default, and separately mends string escapes
 * the library would refuse. During a parse, a callback follows the library's events with a stack
 * of open containers and sets flags for repeated keys and excessive nesting; the flags are judged
 * once parsing ends. The escape replacement works on raw text and is not called by either parse
 * function, so a caller that needs it must run it before parsing.
 */
#include "core/json_strict.h"

#include <set>
#include <string>
#include <vector>

namespace hv {

std::optional<nlohmann::json> parse_json_strict(std::string_view text, const RecordSelector& is_record) {
    using nlohmann::json;
    // One entry per open container. `last_key` is the key read most recently in it, which names
    // the object that may follow as its value.
    struct Level {
        bool checked;
        std::set<std::string> keys;
        std::string last_key;
    };
    std::vector<Level> stack;
    bool duplicate = false;
    bool too_deep = false;

    // `depth` counts the containers around the event, so a container starting at
    // depth kMaxJsonDepth is one level too many. A refused container is never built
    // (the parser itself keeps its nesting in vectors, not on the call stack).
    auto cb = [&](int depth, json::parse_event_t ev, json& parsed) -> bool {
        switch (ev) {
        case json::parse_event_t::object_start: {
            if (depth >= kMaxJsonDepth) too_deep = true;
            // Empty for the root and for objects directly inside an array, since an array's level
            // never gets a key. In {"a":{"b":1}} the selector sees (0, "") and then (1, "a").
            std::string parent = stack.empty() ? std::string() : stack.back().last_key;
            // Once the limit is passed the selector is no longer asked, as the result is refused
            // anyway.
            stack.push_back(Level{!too_deep && is_record(depth, parent), {}, {}});
            return !too_deep;
        }
        case json::parse_event_t::array_start:
            if (depth >= kMaxJsonDepth) too_deep = true;
            // Arrays have no keys but still need a level, or their end event would remove the
            // enclosing object's.
            stack.push_back(Level{false, {}, {}});
            return !too_deep;
        case json::parse_event_t::key:
            if (!stack.empty()) {
                auto& top = stack.back();
                top.last_key = parsed.get<std::string>();
                if (top.checked && !top.keys.insert(top.last_key).second) duplicate = true;
            }
            break;
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            if (!stack.empty()) stack.pop_back();
            break;
        case json::parse_event_t::value:
            break;
        }
        // Returning false would drop the element from the result without an error.
        return true;
    };

    json out = json::parse(text.begin(), text.end(), cb, /*allow_exceptions=*/false);
    // A syntax error yields a discarded value instead of an exception, so all three failures end
    // in the same nullopt.
    if (out.is_discarded() || duplicate || too_deep) return std::nullopt;
    return out;
}

std::optional<nlohmann::json> parse_json_strict(std::string_view text) {
    return parse_json_strict(text, [](int, std::string_view) { return true; });
}

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code unit of a `\uXXXX` escape starting at `at` (the backslash), or -1.
int escaped_unit(std::string_view s, size_t at) {
    if (at + 6 > s.size() || s[at] != '\\' || s[at + 1] != 'u') return -1;
    int v = 0;
    for (size_t i = at + 2; i < at + 6; ++i) {
        int h = hex_value(s[i]);
        if (h < 0) return -1;
        v = v * 16 + h;
    }
    return v;
}

// Both tests are false for -1, so the result of `escaped_unit` can be passed in unchecked.
bool is_high(int u) { return u >= 0xD800 && u <= 0xDBFF; }
bool is_low(int u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

// Walks the text once, changing escapes only inside strings. A replacement is six characters like
// the escape it replaces, so the length stays the same and the reserved space suffices.
std::string replace_lone_surrogate_escapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool in_string = false;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (!in_string) {
            if (c == '"') in_string = true;
            out.push_back(c);
            ++i;
            continue;
        }
        if (c == '"') {
            in_string = false;
            out.push_back(c);
            ++i;
            continue;
        }
        // A backslash at the very end is copied as it is, leaving the broken text for the parser
        // to refuse.
        if (c != '\\' || i + 1 >= text.size()) {
            out.push_back(c);
            ++i;
            continue;
        }
        int unit = escaped_unit(text, i);
        if (unit < 0) {  // another escape: copy it whole, so `\\` and `\"` stay escapes
            out.append(text.substr(i, 2));
            i += 2;
            continue;
        }
        if (is_high(unit) && is_low(escaped_unit(text, i + 6))) {
            out.append(text.substr(i, 12));
            i += 12;
            continue;
        }
        out.append(is_high(unit) || is_low(unit) ? std::string_view("\\ufffd") : text.substr(i, 6));
        i += 6;
    }
    return out;
}

}  // namespace hv
