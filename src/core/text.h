// Text helpers every module needs for what crosses the bridge or comes from other
// programs: UTF-8 repair, trimming of Unicode white space, and splitting into lines.
// Pure functions; any thread.
#pragma once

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

}  // namespace hv
