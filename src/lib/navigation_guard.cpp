#include "lib/navigation_guard.h"

namespace hv {

bool is_bridge_path(std::string_view path) { return path.substr(0, 5) == "/.hv/" || path == "/.hv"; }

void PageReturn::showed(const std::string& url) { m_last = url; }

void PageReturn::loaded() { m_failures = 0; }

std::string PageReturn::after_failure() {
    ++m_failures;
    // The last page once; then the entry page (the last page itself may be what
    // fails); then give up, so a broken entry page is not reloaded forever.
    if (m_failures == 1 && !m_last.empty()) return m_last;
    if (m_failures <= 2) return m_entry;
    return {};
}

}  // namespace hv
