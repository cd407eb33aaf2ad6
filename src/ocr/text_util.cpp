/*
 * Cleans up recognised text by decoding UTF-8 one character at a time and copying, replacing or
 * leaving out what it finds. Sanitizing, cutting, joining and mark removal rest on one strict
 * decoder whose zero return means malformed bytes, and each picks its own way to go on from there.
 * No state is kept between calls. The cut prefix is a view into the caller's text and must not
 * outlive it, while the other results own their bytes.
 */
#include "ocr/text_util.h"

#include <cstdint>

namespace hv {
namespace {

// Decodes one UTF-8 character at `i`; returns its length, or 0 when the bytes there
// are not a valid, shortest-form character.
size_t decode_one(std::string_view s, size_t i, uint32_t& cp) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    unsigned char c = b(0);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    size_t n;
    uint32_t min;
    if ((c & 0xE0) == 0xC0) n = 2, cp = c & 0x1F, min = 0x80;
    else if ((c & 0xF0) == 0xE0) n = 3, cp = c & 0x0F, min = 0x800;
    else if ((c & 0xF8) == 0xF0) n = 4, cp = c & 0x07, min = 0x10000;
    else return 0;
    // Must come before the loop, which would otherwise read past the end when the text stops
    // inside a character.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    // Refuses overlong forms (C0 AF would give 0x2F, below 0x80), values past the Unicode range
    // and surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Chinese characters and the full-width punctuation that sits between them.
bool is_cjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFF65) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

}  // namespace

std::vector<std::string> ocr_text_lines(std::string_view text) {
    std::vector<std::string> out;
    for (std::string_view line : split_lines(text))
        if (std::string_view t = trim_unicode_space(line); !t.empty()) out.emplace_back(t);
    return out;
}

std::string utf8_sanitize(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        uint32_t cp;
        size_t n = decode_one(s, i, cp);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Advancing by one byte lets decoding resume at the next valid character; a character
            // cut to two bytes therefore yields two replacements.
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string_view utf8_prefix(std::string_view s, size_t max_bytes) {
    if (s.size() <= max_bytes) return s;
    size_t end = max_bytes;
    // back off continuation bytes; then check that the character starting there fits
    size_t k = end;
    while (k > 0 && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80 && end - k < 4) --k;
    uint32_t cp;
    size_t n = decode_one(s, k, cp);
    // Holds only when extra continuation bytes follow a complete character. Normally the character
    // at k crosses the limit and is left out: with two 3-byte characters and a limit of 4, k moves
    // from 4 to 3 and 3 bytes remain.
    if (n != 0 && k + n <= end) return s.substr(0, k + n);
    return s.substr(0, k);
}

std::string join_cjk_spaces(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    uint32_t prev = 0;  // last non-blank character written
    size_t pending_from = std::string::npos;  // start in `s` of blanks not yet written
    for (size_t i = 0; i < s.size();) {
        uint32_t cp;
        size_t n = decode_one(s, i, cp);
        if (n == 0) {
            // decode_one may leave cp unset on failure. U+FFFD is not CJK, so blanks beside a bad
            // byte stay, and the byte itself is copied unchanged.
            cp = 0xFFFD, n = 1;
        }
        if (cp == ' ' || cp == 0x3000) {
            if (pending_from == std::string::npos) pending_from = i;
            i += n;
            continue;
        }
        if (pending_from != std::string::npos) {
            // The run is judged only once both neighbours are known. Leading blanks stay because
            // prev starts at 0.
            if (!(is_cjk(prev) && is_cjk(cp))) out.append(s.substr(pending_from, i - pending_from));
            pending_from = std::string::npos;
        }
        out.append(s.substr(i, n));
        prev = cp;
        i += n;
    }
    if (pending_from != std::string::npos) out.append(s.substr(pending_from));
    return out;
}

namespace {

bool is_stray_mark(uint32_t cp) {
    switch (cp) {
        case '"': case '\'': case '`': case '|': case '[': case ']': case 0x2018: case 0x2019: case 0x201C: case 0x201D:
        case 0xFF02: case 0xFF07: case 0xFF5C: case 0x4E28: case 0x2502: case 0x00A6:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string drop_stray_marks(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    bool dropped = false;
    for (size_t i = 0; i < s.size();) {
        // one word: up to the next ASCII blank
        size_t end = s.find(' ', i);
        if (end == std::string_view::npos) end = s.size();
        const std::string_view word = s.substr(i, end - i);
        bool marks_only = !word.empty();
        for (size_t k = 0; k < word.size() && marks_only;) {
            uint32_t cp;
            size_t n = decode_one(word, k, cp);
            marks_only = n != 0 && is_stray_mark(cp);
            k += n ? n : 1;
        }
        if (marks_only) {
            dropped = true;
        } else if (!word.empty()) {
            if (!out.empty()) out += ' ';
            out.append(word);
        }
        i = end + 1;
    }
    // Rebuilding narrows blank runs to one space, so the rebuilt text is used only if a word was
    // dropped: "| a  b" becomes "a b", but "a  b" keeps both blanks.
    return dropped && out.empty() ? std::string(s) : (dropped ? out : std::string(s));
}

}  // namespace hv
