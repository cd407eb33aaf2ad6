#include "core/json_strict.h"

#include <set>
#include <string>
#include <vector>

namespace hv {

std::optional<nlohmann::json> parse_json_strict(std::string_view text, const RecordSelector& is_record) {
    using nlohmann::json;
    struct Level {
        bool checked;
        std::set<std::string> keys;
        std::string last_key;
    };
    std::vector<Level> stack;
    bool duplicate = false;

    auto cb = [&](int depth, json::parse_event_t ev, json& parsed) -> bool {
        switch (ev) {
        case json::parse_event_t::object_start: {
            std::string parent = stack.empty() ? std::string() : stack.back().last_key;
            stack.push_back(Level{is_record(depth, parent), {}, {}});
            break;
        }
        case json::parse_event_t::array_start:
            stack.push_back(Level{false, {}, {}});
            break;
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
        return true;
    };

    json out = json::parse(text.begin(), text.end(), cb, /*allow_exceptions=*/false);
    if (out.is_discarded() || duplicate) return std::nullopt;
    return out;
}

std::optional<nlohmann::json> parse_json_strict(std::string_view text) {
    return parse_json_strict(text, [](int, std::string_view) { return true; });
}

}  // namespace hv
