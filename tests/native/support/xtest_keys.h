// Keys typed into an X server through XTest, as a user's keyboard would: the
// server sends them to the focused window and to every raw-key listener.
#pragma once

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace hv::test {

class XTestKeys {
public:
    explicit XTestKeys(const std::string& display) : m_conn(xcb_connect(display.c_str(), nullptr)) {
        const xcb_setup_t* setup = xcb_get_setup(m_conn);
        if (!xcb_connection_has_error(m_conn)) m_root = xcb_setup_roots_iterator(setup).data->root;
    }
    XTestKeys(const XTestKeys&) = delete;
    XTestKeys& operator=(const XTestKeys&) = delete;
    ~XTestKeys() { xcb_disconnect(m_conn); }

    // The first keycode the server's map gives `sym`; 0 when none does.
    uint8_t keycode_of(uint32_t sym) {
        if (!m_root) return 0;
        const xcb_setup_t* setup = xcb_get_setup(m_conn);
        auto* r = xcb_get_keyboard_mapping_reply(
            m_conn, xcb_get_keyboard_mapping(m_conn, setup->min_keycode, uint8_t(setup->max_keycode - setup->min_keycode + 1)),
            nullptr);
        uint8_t code = 0;
        if (r) {
            const xcb_keysym_t* s = xcb_get_keyboard_mapping_keysyms(r);
            for (int i = 0; i < xcb_get_keyboard_mapping_keysyms_length(r) && !code; ++i)
                if (s[i] == sym) code = uint8_t(setup->min_keycode + i / r->keysyms_per_keycode);
            std::free(r);
        }
        return code;
    }

    // One press or release; returns once the server has taken it (a round trip).
    void key(uint8_t code, bool down) {
        if (!m_root) return;
        xcb_test_fake_input(m_conn, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, m_root, 0, 0, 0);
        std::free(xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr));
    }
    void tap(uint8_t code) { key(code, true), key(code, false); }

private:
    xcb_connection_t* m_conn;
    xcb_window_t m_root = 0;
};

}  // namespace hv::test
