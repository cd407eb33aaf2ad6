// The last whole-screen capture, shared between the mask preparation and the
// selection pages. Each part has its own lock, as the pages read them separately.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

namespace hv {

class SnapshotState {
public:
    void set(std::string png_b64, uint32_t w, uint32_t h, int32_t ox, int32_t oy) {
        { std::lock_guard l(m_img_mu); m_png_b64 = std::move(png_b64); }
        { std::lock_guard l(m_size_mu); m_w = w; m_h = h; }
        { std::lock_guard l(m_origin_mu); m_ox = ox; m_oy = oy; }
    }
    std::string png_b64() const { std::lock_guard l(m_img_mu); return m_png_b64; }
    std::pair<uint32_t, uint32_t> size() const { std::lock_guard l(m_size_mu); return {m_w, m_h}; }
    std::pair<int32_t, int32_t> origin() const { std::lock_guard l(m_origin_mu); return {m_ox, m_oy}; }

private:
    mutable std::mutex m_img_mu, m_size_mu, m_origin_mu;
    std::string m_png_b64;
    uint32_t m_w = 0, m_h = 0;
    int32_t m_ox = 0, m_oy = 0;
};

}  // namespace hv
