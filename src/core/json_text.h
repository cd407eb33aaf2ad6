// Compact JSON text of a value, exactly as nlohmann's
// dump(-1, ' ', false, error_handler_t::replace) writes it, with long strings that
// need no escaping copied in one piece: the library's writer looks at every
// character of a string on its own, which makes megabytes of image text or a large
// settings section cost milliseconds on the way to a page.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace hv {

std::string json_text(const nlohmann::json& v);
void append_json_text(std::string& out, const nlohmann::json& v);

}  // namespace hv
