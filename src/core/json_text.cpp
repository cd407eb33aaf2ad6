#include "core/json_text.h"

#include "core/text.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace hv {
namespace {

using nlohmann::json;

// Strings shorter than this go through the library's writer: the check below only
// pays off on long ones.
constexpr size_t kLongString = 256;

// Whether `s` is written between its quotes as it is: well-formed UTF-8 without
// control characters, quotes or backslashes (whatever the writer escapes or
// replaces).
bool verbatim(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    constexpr uint64_t ones = 0x0101010101010101ull, high = 0x8080808080808080ull;
    auto has_zero = [](uint64_t x) { return ((x - ones) & ~x & high) != 0; };
    size_t i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            uint64_t x;
            std::memcpy(&x, p + i, 8);
            // Eight ASCII characters, none below 0x20, none '"' or '\\'.
            if ((x & high) == 0 && ((x - 0x2020202020202020ull) & ~x & high) == 0 &&
                !has_zero(x ^ (ones * '"')) && !has_zero(x ^ (ones * '\\'))) {
                i += 8;
                continue;
            }
        }
        const unsigned c = p[i];
        if (c < 0x20 || c == '"' || c == '\\') return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        const size_t len = utf8_sequence_length(p, i, n);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

void append_library(std::string& out, const json& v) { out += v.dump(-1, ' ', false, json::error_handler_t::replace); }

void append_string(std::string& out, const std::string& s) {
    if (s.size() >= kLongString && verbatim(s)) {
        out.reserve(out.size() + s.size() + 2);
        out += '"';
        out += s;
        out += '"';
        return;
    }
    append_library(out, json(s));
}

// Whether a string of `v`, at any depth, is long enough for the verbatim path;
// everything else is written by the library in one call.
bool has_long_string(const json& v) {
    switch (v.type()) {
    case json::value_t::string: return v.get_ref<const std::string&>().size() >= kLongString;
    case json::value_t::object:
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it.key().size() >= kLongString || has_long_string(it.value())) return true;
        return false;
    case json::value_t::array:
        for (const json& e : v)
            if (has_long_string(e)) return true;
        return false;
    default: return false;
    }
}

}  // namespace

void append_json_text(std::string& out, const json& v) {
    if (!has_long_string(v)) return append_library(out, v);
    switch (v.type()) {
    case json::value_t::string: return append_string(out, v.get_ref<const std::string&>());
    case json::value_t::object: {
        out += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ',';
            first = false;
            append_string(out, it.key());
            out += ':';
            append_json_text(out, it.value());
        }
        out += '}';
        return;
    }
    case json::value_t::array: {
        out += '[';
        bool first = true;
        for (const json& e : v) {
            if (!first) out += ',';
            first = false;
            append_json_text(out, e);
        }
        out += ']';
        return;
    }
    default:
        return append_library(out, v);
    }
}

std::string json_text(const json& v) {
    std::string out;
    append_json_text(out, v);
    return out;
}

}  // namespace hv
