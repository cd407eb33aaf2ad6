// OcrOutcome: the result of one successful recognition by one channel.
#pragma once

#include <string>
#include <vector>

namespace hv {

struct OcrOutcome {
    std::string text;                // as the channel produced it, not trimmed
    std::vector<std::string> lines;  // as the channel produced them; may be empty
    std::string via;                 // "system", "http" or "external"
};

}  // namespace hv
