// Process-wide window state behind locks: the primary monitor as the placement
// commands see it, whether the main window is maximised, and its last normal
// geometry. Each slot has its own lock and no caller holds two at once.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>

namespace hv {

// The primary monitor's rectangle in logical pixels.
struct PlacementState {
    bool known = false;
    int32_t x = 0, y = 0, w = 1920, h = 1080;
};

// The main window's last normal geometry, physical pixels.
struct NormalGeometry {
    bool set = false;
    uint32_t w = 0, h = 0;
    int32_t x = 0, y = 0;
};

class WindowSlots {
public:
    static WindowSlots& instance();

    // Readers see 0, 0, 1920, 1080 while the monitor is not known.
    PlacementState placement() const;
    void set_placement(const PlacementState& p);

    bool main_maximized() const;
    void set_main_maximized(bool v);

    NormalGeometry normal_geometry() const;
    void set_normal_geometry(const NormalGeometry& g);

    bool main_focus_seen() const;
    void set_main_focus_seen(bool v);

    std::optional<std::chrono::steady_clock::time_point> last_geometry_save() const;
    void set_last_geometry_save(std::chrono::steady_clock::time_point t);

    void reset();  // tests

private:
    mutable std::mutex m_placement_mu, m_max_mu, m_normal_mu, m_focus_mu, m_save_mu;
    PlacementState m_placement;
    bool m_main_maximized = false;
    NormalGeometry m_normal;
    bool m_focus_seen = false;
    std::optional<std::chrono::steady_clock::time_point> m_last_save;
};

}  // namespace hv
