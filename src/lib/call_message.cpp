#include "lib/call_message.h"

#include <vector>

#include "core/json_strict.h"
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

// Parses with the depth limit, remembering under which keys the first refused
// level sat so the answer can name the argument.
Parsed parse_message(std::string_view text) {
    Parsed p;
    std::vector<std::string> keys;  // keys[d] = the last key seen in the object at depth d
    auto cb = [&](int depth, json::parse_event_t ev, json& parsed) -> bool {
        switch (ev) {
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
