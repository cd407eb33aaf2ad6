// A window of the test's own on the display of DISPLAY: borderless and
// override-redirect (no window manager moves it), at a fixed place, showing fixed
// pixels, for tests that read the screen back.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace hv::test {

// One connection for the whole run: an X server resets when its last client
// leaves, and a connection made during the reset is refused.
inline xcb_connection_t* x11_test_connection() {
    static xcb_connection_t* conn = [] {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        return xcb_connection_has_error(c) ? nullptr : c;
    }();
    return conn;
}

class PictureWindow {
public:
    // `bgrx` holds w × h pixels, 4 bytes each: the server's 32-bit Z pixmap
    // (B, G, R, pad) as it is.
    PictureWindow(int16_t x, int16_t y, uint16_t w, uint16_t h, std::vector<uint8_t> bgrx)
        : m_w(w), m_h(h), m_pixels(std::move(bgrx)) {
        m_conn = x11_test_connection();
        if (!m_conn || m_pixels.size() != size_t(w) * h * 4) return;
        xcb_screen_t* scr = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data;
        root_w = scr->width_in_pixels;
        root_h = scr->height_in_pixels;
        depth = scr->root_depth;
        m_win = xcb_generate_id(m_conn);
        uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 1};
        xcb_create_window(m_conn, XCB_COPY_FROM_PARENT, m_win, scr->root, x, y, w, h, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          scr->root_visual, XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT, values);
        m_gc = xcb_generate_id(m_conn);
        xcb_create_gc(m_conn, m_gc, m_win, 0, nullptr);
        xcb_map_window(m_conn, m_win);
        xcb_flush(m_conn);
        ok = true;
    }
    PictureWindow(const PictureWindow&) = delete;
    PictureWindow& operator=(const PictureWindow&) = delete;
    ~PictureWindow() {
        if (!m_win) return;
        xcb_free_gc(m_conn, m_gc);
        xcb_destroy_window(m_conn, m_win);
        xcb_flush(m_conn);
    }

    void paint() {
        xcb_put_image(m_conn, XCB_IMAGE_FORMAT_Z_PIXMAP, m_win, m_gc, m_w, m_h, 0, 0, 0, depth, uint32_t(m_pixels.size()),
                      m_pixels.data());
        std::free(xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr));  // round trip
    }
    // Paints until `shows` finds the picture on the screen (the map is
    // asynchronous), for at most five seconds.
    bool paint_until(const std::function<bool()>& shows) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            paint();
            if (shows()) return true;
        }
        return false;
    }

    bool ok = false;
    uint16_t root_w = 0, root_h = 0;
    uint8_t depth = 24;

private:
    uint16_t m_w, m_h;
    std::vector<uint8_t> m_pixels;
    xcb_connection_t* m_conn = nullptr;
    xcb_window_t m_win = 0;
    xcb_gcontext_t m_gc = 0;
};

}  // namespace hv::test
