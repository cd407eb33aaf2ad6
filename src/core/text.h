// Text helpers every module needs for what crosses the bridge or comes from other
// programs: UTF-8 repair, trimming of Unicode white space, and splitting into lines.
// Pure functions; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hv {

// `text` with every invalid UTF-8 sequence replaced by U+FFFD (one per maximal
// invalid prefix, as the Unicode standard recommends).
std::string repair_utf8(std::string_view text);

// `text` without Unicode white space (the White_Space property) at either end;
// trimming stops at a byte that is not valid UTF-8.
std::string_view trim_unicode_space(std::string_view text);

// The lines of `text`, split at "\n" with a trailing "\r" dropped, so "\r\n" is one
// break. A final line break ends the last line rather than starting an empty one.
std::vector<std::string_view> split_lines(std::string_view text);

// The length (2 to 4) of the well-formed UTF-8 sequence that starts at p[i], whose lead byte is
// 0x80 or above; 0 when it is cut short by n or ill-formed (overlong, a surrogate, past U+10FFFF).
// Inline: the scanners of long bridge strings call it for every non-ASCII character.
inline size_t utf8_sequence_length(const unsigned char* p, size_t i, size_t n) {
    const unsigned c = p[i];
    size_t len;
    unsigned lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
        len = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else
        return 0;
    if (i + len > n) return 0;
    if (p[i + 1] < lo || p[i + 1] > hi) return 0;
    for (size_t k = 2; k < len; ++k)
        if (p[i + k] < 0x80 || p[i + k] > 0xBF) return 0;
    return len;
}

}  // namespace hv
