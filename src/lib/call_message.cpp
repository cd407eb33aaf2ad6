#include "lib/call_message.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include <optional>

#include "core/json_strict.h"
#include "core/text.h"
#include "lib/command_table.h"

namespace hv {
namespace {

using nlohmann::json;

struct Parsed {
    json value;                 // discarded when the text is not JSON
    bool too_deep = false;
    std::string deep_top_key;   // the message key above the first refused level ("args")
    std::string deep_arg_key;   // and the argument key inside it ("value")
};

// String values at least this long and without escapes skip the JSON lexer.
constexpr size_t kLongString = 4096;

// Whether `s` may stand between the quotes of a JSON string as it is: well-formed
// UTF-8 without control characters (what the lexer would refuse).
bool plain_string(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            uint64_t x;
            std::memcpy(&x, p + i, 8);
            constexpr uint64_t high = 0x8080808080808080ull;
            // No byte with its top bit set and none below 0x20: eight ASCII characters.
            if ((x & high) == 0 && ((x - 0x2020202020202020ull) & ~x & high) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned c = p[i];
        if (c < 0x20) return false;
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

// Long plain string values (image text: base64, data URLs) cut out of a message:
// nlohmann's lexer takes about 10 ns a character, a copy a small part of that. The
// values are emptied in `text` and put back by the parser's callback, by their
// place among the message's string values.
struct LongStrings {
    std::string text;
    std::map<size_t, std::string> values;  // ordinal among string values -> content
};

std::optional<LongStrings> cut_long_strings(std::string_view text) {
    const char* d = text.data();
    const size_t n = text.size();
    if (n < kLongString) return std::nullopt;
    LongStrings out;
    size_t ordinal = 0, copied = 0, i = 0;
    while (i < n) {
        const char* q = static_cast<const char*>(std::memchr(d + i, '"', n - i));
        if (!q) break;
        const size_t start = static_cast<size_t>(q - d) + 1;
        size_t j = start, end;
        bool plain = true;
        for (;;) {
            const char* e = j < n ? static_cast<const char*>(std::memchr(d + j, '"', n - j)) : nullptr;
            if (!e) return std::nullopt;  // unterminated: the parser says so
            const char* b = static_cast<const char*>(std::memchr(d + j, '\\', static_cast<size_t>(e - (d + j))));
            if (!b) {
                end = static_cast<size_t>(e - d);
                break;
            }
            plain = false;
            j = static_cast<size_t>(b - d) + 2;
        }
        size_t k = end + 1;
        while (k < n && (d[k] == ' ' || d[k] == '\t' || d[k] == '\n' || d[k] == '\r')) ++k;
        const bool key = k < n && d[k] == ':';
        if (!key) {
            const std::string_view body = text.substr(start, end - start);
            if (plain && body.size() >= kLongString && plain_string(body)) {
                out.text.append(text.substr(copied, start - copied));
                copied = end;
                out.values.emplace(ordinal, std::string(body));
            }
            ++ordinal;
        }
        i = end + 1;
    }
    if (out.values.empty()) return std::nullopt;
    out.text.append(text.substr(copied));
    return out;
}

// Parses with the depth limit, remembering under which keys the first refused
// level sat so the answer can name the argument.
Parsed parse_message(std::string_view original) {
    Parsed p;
    std::optional<LongStrings> cut = cut_long_strings(original);
    const std::string_view text = cut ? std::string_view(cut->text) : original;
    size_t ordinal = 0;
    std::vector<std::string> keys;  // keys[d] = the last key seen in the object at depth d
    auto cb = [&](int depth, json::parse_event_t ev, json& parsed) -> bool {
        switch (ev) {
        case json::parse_event_t::value:
            if (cut && parsed.is_string()) {
                auto it = cut->values.find(ordinal++);
                if (it != cut->values.end()) parsed = std::move(it->second);
            }
            return true;
        case json::parse_event_t::object_start:
        case json::parse_event_t::array_start:
            if (depth < kMaxJsonDepth) return true;
            if (!p.too_deep) {
                p.too_deep = true;
                p.deep_top_key = keys.size() > 0 ? keys[0] : std::string();
                p.deep_arg_key = keys.size() > 1 ? keys[1] : std::string();
            }
            return false;
        case json::parse_event_t::key:
            // Keys of the top object arrive at depth 1, of `args` at depth 2.
            if (depth >= 1 && depth <= 2) {
                keys.resize(static_cast<size_t>(depth));
                keys[static_cast<size_t>(depth) - 1] = parsed.get<std::string>();
            }
            return true;
        default:
            return true;
        }
    };
    p.value = json::parse(text.begin(), text.end(), cb, /*allow_exceptions=*/false);
    return p;
}

std::string depth_text() { return "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"; }

}  // namespace

CallMessage decode_call_message(std::string_view text) {
    CallMessage m;
    Parsed p = parse_message(text);
    if (p.value.is_discarded()) {
        // JSON.stringify writes a lone surrogate as an escape the parser refuses.
        std::string repaired = replace_lone_surrogate_escapes(text);
        if (repaired != text) p = parse_message(repaired);
    }
    if (p.value.is_discarded()) {
        m.error = "invalid call: not a JSON text (NaN, Infinity and unpaired quotes are not JSON)";
        return m;
    }
    if (!p.value.is_object()) {
        m.error = "invalid call: " + ArgReader::wrong_type_text(p.value, "a map with id, cmd and args");
        return m;
    }
    json& msg = p.value;
    if (auto it = msg.find("id"); it != msg.end()) m.id = std::move(*it);
    const auto cmd = msg.find("cmd");
    if (cmd == msg.end()) {
        m.error = "invalid call: missing key cmd";
        return m;
    }
    if (!cmd->is_string()) {
        m.error = "invalid call `cmd`: " + ArgReader::wrong_type_text(*cmd, "a string");
        return m;
    }
    m.cmd = cmd->get<std::string>();
    if (m.id.is_null() && !msg.contains("id")) {
        m.error = "invalid call: missing key id";
        return m;
    }
    if (p.too_deep) {
        if (p.deep_top_key == "args" && !p.deep_arg_key.empty())
            m.error = "invalid args `" + p.deep_arg_key + "` for command `" + m.cmd + "`: " + depth_text();
        else
            m.error = "invalid call: " + depth_text();
        return m;
    }
    if (auto it = msg.find("args"); it != msg.end() && !it->is_null()) {
        if (!it->is_object()) {
            m.error = "invalid call `args`: " + ArgReader::wrong_type_text(*it, "a map");
            return m;
        }
        // Moved, not copied: arguments can carry megabytes of image text.
        m.args = std::move(*it);
    }
    return m;
}

}  // namespace hv
