/*
 * Keeps window state shared across the process in one object. Each read returns a copy made under
 * that value's own lock and each write replaces the value whole, so a reader cannot see half an
 * update, though two separate reads can straddle a write.
 */
#include "lib/window_slots.h"

namespace hv {

WindowSlots& WindowSlots::instance() {
    static WindowSlots s;
    return s;
}

PlacementState WindowSlots::placement() const {
    std::lock_guard l(m_placement_mu);
    if (!m_placement.known) return PlacementState{};
    return m_placement;
}
void WindowSlots::set_placement(const PlacementState& p) {
    std::lock_guard l(m_placement_mu);
    m_placement = p;
}

bool WindowSlots::main_maximized() const {
    std::lock_guard l(m_max_mu);
    return m_main_maximized;
}
void WindowSlots::set_main_maximized(bool v) {
    std::lock_guard l(m_max_mu);
    m_main_maximized = v;
}

NormalGeometry WindowSlots::normal_geometry() const {
    std::lock_guard l(m_normal_mu);
    return m_normal;
}
void WindowSlots::set_normal_geometry(const NormalGeometry& g) {
    std::lock_guard l(m_normal_mu);
    m_normal = g;
}

bool WindowSlots::main_focus_seen() const {
    std::lock_guard l(m_focus_mu);
    return m_focus_seen;
}
void WindowSlots::set_main_focus_seen(bool v) {
    std::lock_guard l(m_focus_mu);
    m_focus_seen = v;
}

std::optional<std::chrono::steady_clock::time_point> WindowSlots::last_geometry_save() const {
    std::lock_guard l(m_save_mu);
    return m_last_save;
}
void WindowSlots::set_last_geometry_save(std::chrono::steady_clock::time_point t) {
    std::lock_guard l(m_save_mu);
    m_last_save = t;
}

// Clears the slots one after another, not as one step. The last save is cleared directly because
// its setter takes a time point and cannot empty the optional.
void WindowSlots::reset() {
    set_placement({});
    set_main_maximized(false);
    set_normal_geometry({});
    set_main_focus_seen(false);
    std::lock_guard l(m_save_mu);
    m_last_save.reset();
}

}  // namespace hv
