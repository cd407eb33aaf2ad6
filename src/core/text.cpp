/*
 * Repairs, trims and splits text that may hold broken UTF-8. One validator, utf8_seq, drives both
 * repair and trimming: its sign says whether a character is whole, its size how far to step.
 * Trimming and splitting return views into the caller's text, which must outlive them.
 */
#include "core/text.h"

#include <cstdint>

namespace hv {
namespace {

// Length of the valid UTF-8 sequence at s[i], or the length of its maximal valid
// prefix as a negative number (-1 at least) when it is broken.
int utf8_seq(std::string_view s, size_t i) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) return 1;
    int need;
    // lo and hi bound the second byte only; narrowing them shuts out overlong forms, surrogates
    // and values past U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return -1;
    }
    for (int k = 1; k <= need; ++k) {
        // E2 82 at the end of the text gives -2, so repair writes one U+FFFD for both bytes; E0 80
        // gives -1, and 80 is then judged by itself.
        if (i + k >= s.size()) return -k;
        unsigned char n = b(i + k);
        unsigned char l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
        if (n < l || n > h) return -k;
    }
    return need + 1;
}

// len must be a positive result of utf8_seq for the same i, as nothing is checked here. E3 80 80
// with len 3 gives 0x3000.
uint32_t decode_at(std::string_view s, size_t i, int len) {
    auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[k])); };
    switch (len) {
        case 1: return b(i);
        case 2: return ((b(i) & 0x1F) << 6) | (b(i + 1) & 0x3F);
        case 3: return ((b(i) & 0x0F) << 12) | ((b(i + 1) & 0x3F) << 6) | (b(i + 2) & 0x3F);
        default: return ((b(i) & 0x07) << 18) | ((b(i + 1) & 0x3F) << 12) | ((b(i + 2) & 0x3F) << 6) | (b(i + 3) & 0x3F);
    }
}

bool is_unicode_space(uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

}  // namespace

std::string repair_utf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        int n = utf8_seq(s, i);
        if (n > 0) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            out.append("\xEF\xBF\xBD");
            i += static_cast<size_t>(-n);
        }
    }
    return out;
}

std::string_view trim_unicode_space(std::string_view s) {
    size_t begin = 0;
    while (begin < s.size()) {
        int n = utf8_seq(s, begin);
        if (n <= 0 || !is_unicode_space(decode_at(s, begin, n))) break;
        begin += n;
    }
    size_t end = s.size();
    while (end > begin) {
        size_t lead = end - 1;
        while (lead > begin && (static_cast<unsigned char>(s[lead]) & 0xC0) == 0x80) --lead;
        int n = utf8_seq(s, lead);
        // The character must end exactly at end: in a space followed by a stray 80, lead lands on
        // the space, but 0 + 1 is not 2, so trimming stops.
        if (n <= 0 || lead + n != end || !is_unicode_space(decode_at(s, lead, n))) break;
        end = lead;
    }
    return s.substr(begin, end - begin);
}

// "a\r\n\nb" gives "a", "", "b"; empty text gives no lines.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.push_back(line);
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    return out;
}

}  // namespace hv
