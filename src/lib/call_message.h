// A page's call as the bridge receives it: JSON text `{id, cmd, args}`. Decoding
// never throws and never drops a message: whatever arrives (not JSON, NaN, no id,
// a `cmd` that is not text, 100 000 nested brackets, a lone UTF-16 surrogate)
// gives either a call to run or the error to answer it with. The answer also goes
// back as the channel call's own return value, so even a message without an id
// settles its caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hv {

struct CallMessage {
    nlohmann::json id;                  // echoed in the answer; null when none could be read
    std::string cmd;                    // "setting_get", "window.set_size", ...
    nlohmann::json args = nlohmann::json::object();
    std::optional<std::string> error;   // set: answer with it, run nothing
};

// Lone surrogates become U+FFFD; an argument nested deeper than kMaxJsonDepth is
// refused with the dispatcher's invalid-arguments text for its key.
CallMessage decode_call_message(std::string_view text);

}  // namespace hv
