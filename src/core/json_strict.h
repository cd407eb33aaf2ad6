// JSON parsing that treats a key given twice in one object as an error, for the
// objects that `is_record` selects (by depth and the key that holds the object).
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hv {

// `is_record(depth, parent_key)`: whether duplicate keys are checked in an object
// found at `depth` (0 for the top) under `parent_key` ("" for the top or an array).
using RecordSelector = std::function<bool(int depth, std::string_view parent_key)>;

std::optional<nlohmann::json> parse_json_strict(std::string_view text, const RecordSelector& is_record);

// Every object checked.
std::optional<nlohmann::json> parse_json_strict(std::string_view text);

}  // namespace hv
