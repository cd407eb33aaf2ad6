// JSON parsing that treats a key given twice in one object as an error, for the
// objects that `is_record` selects (by depth and the key that holds the object),
// and refuses documents nested deeper than a fixed limit: nlohmann's copies, dumps
// and comparisons recurse, so a page's 100 000 nested brackets would end the
// process far from the parser.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hv {

// Containers nested in one document, the outermost counted: `[[1]]` is 2 deep.
// A call message wraps a page's value in two (the message, its args), "setting.json"
// in one (its section), so a value that passes the bridge always fits the file.
inline constexpr int kMaxJsonDepth = 128;

// `is_record(depth, parent_key)`: whether duplicate keys are checked in an object
// found at `depth` (0 for the top) under `parent_key` ("" for the top or an array).
using RecordSelector = std::function<bool(int depth, std::string_view parent_key)>;

// nullopt for invalid text, a duplicate key in a record, or more than
// kMaxJsonDepth levels.
std::optional<nlohmann::json> parse_json_strict(std::string_view text, const RecordSelector& is_record);

// Every object checked.
std::optional<nlohmann::json> parse_json_strict(std::string_view text);

// `text` with every `\uXXXX` escape of a lone UTF-16 surrogate (one not part of a
// high-low pair) inside a JSON string replaced by `\ufffd`. JavaScript strings may
// hold such halves and JSON.stringify writes them as escapes, which a strict parser
// refuses. Anything else is left as it is; the text need not be valid JSON.
std::string replace_lone_surrogate_escapes(std::string_view text);

}  // namespace hv
