/*
 * Converts between bytes and base64 text using tables built at compile time. The encoder takes
 * three bytes at a time through a table of character pairs, then pads the last one or two bytes.
 * The decoder shifts six bits per character into an accumulator and emits a byte whenever eight
 * are ready.
 */
#include "win_cap/base64.h"

#include <array>

namespace hv {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> make_reverse() {
    std::array<int8_t, 256> t{};
    // Zero is the value of 'A', so characters outside the alphabet need a negative mark.
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr auto kReverse = make_reverse();

// Two output characters per 12 bits of input: one look-up instead of two.
constexpr std::array<std::array<char, 2>, 4096> make_pairs() {
    std::array<std::array<char, 2>, 4096> t{};
    // Entry 77 is "BN": 77 >> 6 is 1 and 77 & 63 is 13.
    for (int i = 0; i < 4096; ++i) t[size_t(i)] = {kAlphabet[i >> 6], kAlphabet[i & 63]};
    return t;
}
constexpr auto kPairs = make_pairs();

}  // namespace

std::string base64_encode(std::span<const uint8_t> in) {
    std::string out;
    // Rounds up to whole groups of four: 4 input bytes give 6 / 3 * 4 = 8 characters.
    out.resize((in.size() + 2) / 3 * 4);
    char* o = out.data();
    size_t i = 0;
    for (; i + 3 <= in.size(); i += 3) {
        // The bytes 4D 61 6E give v = 0x4D616E; its upper half 0x4D6 looks up "TW" and its lower
        // half 0x16E "Fu".
        const uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
        const auto& hi = kPairs[v >> 12];
        const auto& lo = kPairs[v & 0xFFF];
        o[0] = hi[0], o[1] = hi[1], o[2] = lo[0], o[3] = lo[1];
        o += 4;
    }
    size_t rest = in.size() - i;
    // A single byte 4D leaves "TQ==": two digits carry its eight bits, and the missing positions
    // become '='.
    if (rest) {
        uint32_t v = uint32_t(in[i]) << 16;
        if (rest == 2) v |= uint32_t(in[i + 1]) << 8;
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        *o++ = '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> base64_decode(std::string_view text) {
    if (text.rfind("data:", 0) == 0) {
        auto comma = text.find(',');
        if (comma == std::string_view::npos || text.substr(0, comma).find(";base64") == std::string_view::npos)
            return std::nullopt;
        text.remove_prefix(comma + 1);
    }
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3 + 3);
    uint32_t acc = 0;
    int bits = 0;
    size_t pad = 0, digits = 0;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') { ++pad; continue; }
        if (pad) return std::nullopt;  // data after padding
        int8_t v = kReverse[static_cast<uint8_t>(c)];
        if (v < 0) return std::nullopt;
        ++digits;
        // At most 12 bits are pending here, so older bits shifted out of the top have already been
        // emitted.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    // One digit left over holds only six bits, too few for a byte.
    if (digits % 4 == 1 || pad > 2) return std::nullopt;
    return out;
}

}  // namespace hv
