// Base64 with the standard alphabet and padding: how every image crosses the bridge.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hv {

std::string base64_encode(std::span<const uint8_t> bytes);

// Decodes standard-alphabet base64. Padding may be missing; ASCII whitespace is
// skipped; a "data:...;base64," prefix is accepted. nullopt on any other character
// or an impossible length.
std::optional<std::vector<uint8_t>> base64_decode(std::string_view text);

}  // namespace hv
