// Where a window's main frame goes back to when a load fails. The app's pages
// route by path on one origin, so every failed or blocked main-frame load (a page
// setting `location` to an address the shell refuses, a bridge address, the
// engine's error page) is a window left without its page and its bridge: it is
// sent back to the last app page it showed, and when that fails again in a row,
// to the entry page; a window that fails even there is left alone rather than
// reloaded without end.
//
// Plain text in, plain text out; the shell (src/shell/navigation.cpp) feeds it the
// main frame's addresses and carries out the answer. One per window, GUI thread.
#pragma once

#include <string>
#include <string_view>

namespace hv {

// Addresses under "/.hv/" of the app's origin are the bridge's own (large answers
// fetched by the page's script), never a page to show in a main frame.
bool is_bridge_path(std::string_view path);

class PageReturn {
public:
    explicit PageReturn(std::string entry_url) : m_entry(std::move(entry_url)) {}

    // The main frame now shows `url`, an app page (not a bridge address).
    void showed(const std::string& url);
    // The main frame finished loading a page.
    void loaded();
    // A main-frame load failed or left the app: the address to load instead, or
    // "" when the failures keep coming and the window is left as it is.
    std::string after_failure();

    const std::string& last_page() const { return m_last; }

private:
    std::string m_entry;
    std::string m_last;
    int m_failures = 0;  // failures since the last completed load
};

}  // namespace hv
