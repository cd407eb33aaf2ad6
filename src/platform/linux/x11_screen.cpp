// The screen source of an X11 desktop, over xcb.
//
// One connection per source, opened on first use and kept; a broken connection is
// dropped and opened again by the next call. Pixels come through MIT-SHM
// (xcb_shm_get_image into one shared segment that is kept and reused while it is
// large enough), else through plain GetImage. Rectangles are clipped to the root
// window, since the server refuses a GetImage that leaves it; the rest of the
// caller's buffer is opaque black. Large rectangles are read in bands of rows so
// that neither a reply nor the segment grows without bound.
//
// Every request is a checked one, so X errors come back as values here and nothing
// reaches Xlib's default handler (which would end the process). A mutex makes each
// call exclusive: the long-screenshot pool and the event loop may capture at once.
#include <sys/ipc.h>
#include <sys/shm.h>

#include <xcb/randr.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/pixel_rows.h"
#include "platform/screen_source.h"

namespace hv::platform {
namespace {

// Upper bound of one band (bytes of server pixels): the shared segment and each
// plain GetImage reply stay below it.
constexpr size_t kBandBytes = 32u << 20;

void fill_opaque_black(uint8_t* out, size_t pixels) {
    const uint32_t black = 0xFF000000u;
    for (size_t i = 0; i < pixels; ++i) std::memcpy(out + i * 4, &black, 4);
}

class X11Screen final : public ScreenSource {
public:
    X11Screen(std::string display, bool use_shm) : m_display(std::move(display)), m_use_shm(use_shm) {}
    ~X11Screen() override {
        std::lock_guard l(m_mu);
        disconnect();
    }

    Status grab(int32_t x, int32_t y, uint32_t w, uint32_t h, uint8_t* out) override {
        std::lock_guard l(m_mu);
        if (!connect()) return Error{kNoDisplayText};
        if (!refresh_root_size()) return Error{kReadFailedText};

        // Intersection with the root window, in 64 bits: x + w may pass INT32_MAX.
        const int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
        const int64_t x1 = std::min<int64_t>(int64_t(x) + w, m_root_w);
        const int64_t y1 = std::min<int64_t>(int64_t(y) + h, m_root_h);
        const bool inside = x0 == x && y0 == y && x1 == int64_t(x) + w && y1 == int64_t(y) + h;
        if (!inside) fill_opaque_black(out, size_t(w) * h);
        if (x1 <= x0 || y1 <= y0) return ok_status();

        const uint32_t iw = static_cast<uint32_t>(x1 - x0);
        const size_t src_stride = m_layout.stride(iw);
        const size_t dst_stride = size_t(w) * 4;
        const uint32_t band_rows = static_cast<uint32_t>(std::max<size_t>(1, kBandBytes / src_stride));
        uint8_t* dst0 = out + size_t(y0 - y) * dst_stride + size_t(x0 - x) * 4;

        for (int64_t by = y0; by < y1; by += band_rows) {
            const uint32_t bh = static_cast<uint32_t>(std::min<int64_t>(band_rows, y1 - by));
            uint8_t* dst = dst0 + size_t(by - y0) * dst_stride;
            Status s = read_band(int16_t(x0), int16_t(by), uint16_t(iw), uint16_t(bh), src_stride, dst, dst_stride);
            if (!s) return s;
        }
        return ok_status();
    }

    Result<ScreenRect> virtual_desktop() override {
        std::lock_guard l(m_mu);
        if (!connect()) return Error{kNoDisplayText};
        (void)refresh_root_size();
        auto mons = monitors();
        if (mons.empty()) return ScreenRect{0, 0, m_root_w, m_root_h};
        int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
        for (const auto& m : mons) {
            x0 = std::min<int64_t>(x0, m.rect.x);
            y0 = std::min<int64_t>(y0, m.rect.y);
            x1 = std::max<int64_t>(x1, int64_t(m.rect.x) + m.rect.w);
            y1 = std::max<int64_t>(y1, int64_t(m.rect.y) + m.rect.h);
        }
        return ScreenRect{int32_t(x0), int32_t(y0), uint32_t(x1 - x0), uint32_t(y1 - y0)};
    }

    Result<std::optional<ScreenRect>> primary_monitor() override {
        std::lock_guard l(m_mu);
        if (!connect()) return Error{kNoDisplayText};
        (void)refresh_root_size();
        auto mons = monitors();
        if (mons.empty()) {
            if (m_root_w == 0 || m_root_h == 0) return std::optional<ScreenRect>{};
            return std::optional<ScreenRect>{ScreenRect{0, 0, m_root_w, m_root_h}};
        }
        for (const auto& m : mons)
            if (m.primary) return std::optional<ScreenRect>{m.rect};
        return std::optional<ScreenRect>{mons.front().rect};
    }

private:
    struct Monitor {
        ScreenRect rect;
        bool primary = false;
    };

    // Opens the connection when there is none or the old one broke. Caller holds m_mu.
    bool connect() {
        if (m_conn && !xcb_connection_has_error(m_conn)) return true;
        disconnect();
        int screen_no = 0;
        m_conn = xcb_connect(m_display.empty() ? nullptr : m_display.c_str(), &screen_no);
        if (xcb_connection_has_error(m_conn)) {
            disconnect();
            return false;
        }
        const xcb_setup_t* setup = xcb_get_setup(m_conn);
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
        for (int i = 0; i < screen_no && it.rem; ++i) xcb_screen_next(&it);
        if (!it.rem) {
            disconnect();
            return false;
        }
        xcb_screen_t* scr = it.data;
        m_root = scr->root;
        m_root_w = scr->width_in_pixels;
        m_root_h = scr->height_in_pixels;

        m_layout = PixelLayout{};
        m_layout.msb_first = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
        for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
            if (f.data->depth == scr->root_depth) {
                m_layout.bpp = f.data->bits_per_pixel;
                m_layout.scanline_pad = f.data->scanline_pad;
            }
        }
        for (auto d = xcb_screen_allowed_depths_iterator(scr); d.rem; xcb_depth_next(&d)) {
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
                if (v.data->visual_id == scr->root_visual) {
                    m_layout.red = v.data->red_mask;
                    m_layout.green = v.data->green_mask;
                    m_layout.blue = v.data->blue_mask;
                }
            }
        }

        const xcb_query_extension_reply_t* shm = xcb_get_extension_data(m_conn, &xcb_shm_id);
        m_shm_ok = false;
        if (m_use_shm && shm && shm->present) {
            auto* ver = xcb_shm_query_version_reply(m_conn, xcb_shm_query_version(m_conn), nullptr);
            m_shm_ok = ver != nullptr;
            std::free(ver);
        }
        const xcb_query_extension_reply_t* randr = xcb_get_extension_data(m_conn, &xcb_randr_id);
        m_randr_monitors = false;
        if (randr && randr->present) {
            auto* ver = xcb_randr_query_version_reply(m_conn, xcb_randr_query_version(m_conn, 1, 5), nullptr);
            m_randr_monitors = ver && (ver->major_version > 1 || ver->minor_version >= 5);
            std::free(ver);
        }
        return true;
    }

    // The root window grows and shrinks with the monitors (RandR), so its size is
    // read again before each capture; one round trip.
    bool refresh_root_size() {
        auto* g = xcb_get_geometry_reply(m_conn, xcb_get_geometry(m_conn, m_root), nullptr);
        if (!g) return false;
        // Requests carry 16-bit signed coordinates: nothing beyond 32767 can be read.
        m_root_w = std::min<uint32_t>(g->width, 32767);
        m_root_h = std::min<uint32_t>(g->height, 32767);
        std::free(g);
        return true;
    }

    void disconnect() {
        drop_segment();
        if (m_conn) xcb_disconnect(m_conn);
        m_conn = nullptr;
        m_root_w = m_root_h = 0;
    }

    bool pixel_format_known() const {
        return (m_layout.bpp == 32 || m_layout.bpp == 24 || m_layout.bpp == 16) && m_layout.red && m_layout.green &&
               m_layout.blue;
    }

    // One band of rows into dst (BGRA, opaque). SHM first; when SHM fails and plain
    // GetImage then works, SHM is turned off for this connection (a failure of
    // both is the screen's, not SHM's, and leaves SHM on).
    Status read_band(int16_t x, int16_t y, uint16_t w, uint16_t h, size_t src_stride, uint8_t* dst,
                     size_t dst_stride) {
        if (!pixel_format_known()) return Error{kReadFailedText};
        const size_t need = src_stride * h;
        bool shm_failed = false;
        if (m_shm_ok && ensure_segment(need)) {
            xcb_generic_error_t* err = nullptr;
            auto* rep = xcb_shm_get_image_reply(
                m_conn,
                xcb_shm_get_image(m_conn, m_root, x, y, w, h, ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, m_seg, 0), &err);
            const bool good = rep && !err && rep->size >= need;
            std::free(rep);
            std::free(err);
            if (good) {
                convert_rows(m_layout, static_cast<const uint8_t*>(m_seg_addr), src_stride, w, h, dst, dst_stride);
                return ok_status();
            }
            if (xcb_connection_has_error(m_conn)) return Error{kReadFailedText};
            shm_failed = true;
        }
        xcb_generic_error_t* err = nullptr;
        auto* rep = xcb_get_image_reply(
            m_conn, xcb_get_image(m_conn, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, x, y, w, h, ~0u), &err);
        Status result = Error{kReadFailedText};
        if (rep && !err && size_t(xcb_get_image_data_length(rep)) >= need) {
            convert_rows(m_layout, xcb_get_image_data(rep), src_stride, w, h, dst, dst_stride);
            result = ok_status();
            if (shm_failed) {
                drop_segment();
                m_shm_ok = false;
            }
        }
        std::free(rep);
        std::free(err);
        return result;
    }

    // A shared segment of at least `need` bytes, attached by the server. Kept for
    // later calls; replaced only when too small.
    bool ensure_segment(size_t need) {
        if (m_seg_addr && m_seg_size >= need) return true;
        drop_segment();
        const size_t size = (need + (1u << 20) - 1) & ~size_t((1u << 20) - 1);
        int id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
        if (id < 0) return false;
        void* addr = shmat(id, nullptr, 0);
        if (addr == reinterpret_cast<void*>(-1)) {
            shmctl(id, IPC_RMID, nullptr);
            return false;
        }
        xcb_shm_seg_t seg = xcb_generate_id(m_conn);
        xcb_generic_error_t* err = xcb_request_check(m_conn, xcb_shm_attach_checked(m_conn, seg, id, 0));
        // Marked for removal at once: the segment goes away with its last user, even
        // when this process dies without detaching.
        shmctl(id, IPC_RMID, nullptr);
        if (err) {
            std::free(err);
            shmdt(addr);
            m_shm_ok = false;  // a remote server, or SHM refused: GetImage from now on
            return false;
        }
        m_seg = seg;
        m_seg_addr = addr;
        m_seg_size = size;
        return true;
    }

    void drop_segment() {
        if (!m_seg_addr) return;
        if (m_conn && !xcb_connection_has_error(m_conn)) std::free(xcb_request_check(m_conn, xcb_shm_detach_checked(m_conn, m_seg)));
        shmdt(m_seg_addr);
        m_seg_addr = nullptr;
        m_seg_size = 0;
    }

    std::vector<Monitor> monitors() {
        std::vector<Monitor> out;
        if (!m_randr_monitors) return out;
        auto* rep = xcb_randr_get_monitors_reply(m_conn, xcb_randr_get_monitors(m_conn, m_root, 1), nullptr);
        if (!rep) return out;
        for (auto it = xcb_randr_get_monitors_monitors_iterator(rep); it.rem; xcb_randr_monitor_info_next(&it)) {
            const auto* m = it.data;
            if (m->width == 0 || m->height == 0) continue;
            out.push_back({ScreenRect{m->x, m->y, m->width, m->height}, m->primary != 0});
        }
        std::free(rep);
        return out;
    }

    std::mutex m_mu;
    std::string m_display;
    bool m_use_shm = true;
    xcb_connection_t* m_conn = nullptr;
    xcb_window_t m_root = 0;
    uint32_t m_root_w = 0, m_root_h = 0;
    PixelLayout m_layout;
    bool m_shm_ok = false;
    bool m_randr_monitors = false;
    xcb_shm_seg_t m_seg = 0;
    void* m_seg_addr = nullptr;
    size_t m_seg_size = 0;
};

}  // namespace

ScreenSource& system_screen() {
    // Never destroyed: pool threads may still capture while the process exits.
    static X11Screen* s = new X11Screen("", true);
    return *s;
}

std::unique_ptr<ScreenSource> open_x11_screen(const char* display, bool use_shm) {
    return std::make_unique<X11Screen>(display ? display : "", use_shm);
}

}  // namespace hv::platform
