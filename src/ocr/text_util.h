// Text helpers of the OCR channels: recognised lines, UTF-8 repair and cutting,
// blanks between Chinese characters. Trimming and line splitting are core/text.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"

namespace hv {

inline bool is_blank(std::string_view s) { return trim_unicode_space(s).empty(); }

// The non-blank lines of `text`, each trimmed; "\r\n" counts as one line break.
std::vector<std::string> ocr_text_lines(std::string_view text);

// `bytes` with every invalid UTF-8 sequence replaced by U+FFFD.
std::string utf8_sanitize(std::string_view bytes);

// The first `max_bytes` bytes of `s`, cut back to the end of the last whole UTF-8
// character that fits (the whole text when it is no longer).
std::string_view utf8_prefix(std::string_view s, size_t max_bytes);

// Drops the blanks that recognisers put between two Chinese characters (and
// between a Chinese character and full-width punctuation); blanks between Latin
// words or digits stay.
std::string join_cjk_spaces(std::string_view s);

// Drops the words made only of quote, bar and bracket marks (" ' ` | [ ] and
// their curly and full-width forms, 丨): what a recogniser reads in the column
// rules and gaps of a table and at the right edge of an input box. Marks inside a word (李"小"红) stay; so does a line that is nothing else.
std::string drop_stray_marks(std::string_view s);

}  // namespace hv
