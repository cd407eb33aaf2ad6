// The decisions behind the browser features the shell gives pages, as plain
// functions on text: where a `window.open` goes, what a pop-up window is called,
// and which file a download or a printout is saved to by default. No Qt here, so
// they are tested alone; the Qt side (popups.cpp, downloads.cpp, printing.cpp)
// only carries them out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace hv::shell {

// Where the address of a `window.open` leads: a window of ours (the app's own
// origin, "hv://app"), the system's browser (http and https), or nowhere.
enum class PopupTarget { App, Web, Refused };
PopupTarget classify_popup(std::string_view url);

// Pop-up windows are labelled "popup_<n>", n counting from 1 in each run. No grant
// names them, so they reach the app's commands but none of the shell's facilities.
inline constexpr std::string_view kPopupLabelPrefix = "popup_";
std::string popup_label(uint64_t n);

// A file name proposed by a page or a server, made safe to save under a folder
// of the user's: no folder parts, no control or bidirectional characters (the
// agent files' plain_file_name), not hidden, at most `max_bytes` bytes (cut on a
// UTF-8 boundary, the extension kept); `fallback` when nothing usable is left.
std::string sanitize_file_name(std::string_view suggested, std::string_view fallback = "download",
                               size_t max_bytes = 255);

// `dir`/`name`, or "name (2).ext", "name (3).ext", ... when that file exists
// already, so a second export does not propose overwriting the first.
std::string unique_file_path(const std::string& dir, const std::string& name,
                             const std::function<bool(const std::string&)>& exists);

// The PDF file a printout proposes: the page's title as the name, "print.pdf"
// when the page has none.
std::string print_file_name(std::string_view title);

// Whether the opener may hand `path` to the system's default program: folders and
// documents yes; a program, a script or a launcher ("sh", "x.desktop", "setup.exe",
// anything with an execute bit) no, since opening it would run it. The same rule
// as the side panel's "在默认应用打开".
bool is_launchable_name(std::string_view file_name);
bool may_open_with_default_program(std::string_view file_name, bool is_dir, bool is_executable_file);

// "3.4 KB", "12.0 MB": a byte count as a download notice shows it.
std::string byte_size_text(int64_t bytes);

}  // namespace hv::shell
