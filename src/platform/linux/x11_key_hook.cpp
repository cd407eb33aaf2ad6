// The Esc watch on X11: XInput2 raw key events of all master keyboards, selected
// on the root window of a connection of its own.
//
// Raw events carry key codes only, so the core keyboard mapping (first keysym of
// each key code) is read at start and again when the server announces a change.
// The loop waits in poll() on the connection and on a pipe that stop() writes to.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "platform/key_hook.h"

namespace hv::platform {

// True only for a press of Esc while none of the four Alt and Meta keys is held. Each of these has
// its own bit, so releasing one does not hide another: left then right Alt gives 1, then 3;
// releasing the left leaves 2, and Esc is still ignored.
bool EscFilter::on_key(uint32_t keysym, bool press) {
    uint32_t bit = 0;
    switch (keysym) {
        case kKeysymAltL: bit = 1; break;
        case kKeysymAltR: bit = 2; break;
        case kKeysymMetaL: bit = 4; break;
        case kKeysymMetaR: bit = 8; break;
        default: break;
    }
    if (bit) {
        m_alt_down = press ? (m_alt_down | bit) : (m_alt_down & ~bit);
        return false;
    }
    return press && keysym == kKeysymEscape && m_alt_down == 0;
}

namespace {

// Owns the connection and both pipe ends, so run() must have returned before destruction. The
// mapping and the filter are touched only by the constructor and by run(), hence no lock; stop()
// uses just the atomic flag and the pipe.
class X11EscWatch : public EscWatch {
public:
    X11EscWatch(xcb_connection_t* c, uint8_t xi_opcode, int wake_r, int wake_w)
        : m_conn(c), m_xi(xi_opcode), m_wake_r(wake_r), m_wake_w(wake_w) {
        read_mapping();
    }
    ~X11EscWatch() override {
        xcb_disconnect(m_conn);
        ::close(m_wake_r);
        ::close(m_wake_w);
    }

    void run(const std::function<void()>& on_esc) override {
        const int xfd = xcb_get_file_descriptor(m_conn);
        while (!m_stop.load()) {
            // Drain the queue before sleeping: waiting for a mapping reply can make xcb read
            // events off the socket into its own queue, and poll() would not report those.
            while (xcb_generic_event_t* ev = xcb_poll_for_event(m_conn)) {
                handle(ev, on_esc);
                std::free(ev);
            }
            // A null event means either an empty queue or a broken connection; only this check
            // tells them apart.
            if (xcb_connection_has_error(m_conn) || m_stop.load()) return;
            pollfd fds[2] = {{xfd, POLLIN, 0}, {m_wake_r, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
            if (fds[1].revents) return;
        }
    }

    void stop() override {
        // The flag is set before the byte is written, and the byte is never read back, so a stop
        // that comes just before poll() still wakes it. Neither is reset: a stopped watch stays
        // stopped.
        m_stop.store(true);
        char b = 1;
        ssize_t n = ::write(m_wake_w, &b, 1);
        (void)n;
    }

private:
    void handle(xcb_generic_event_t* ev, const std::function<void()>& on_esc) {
        // The top bit only marks events sent by another client through SendEvent.
        const uint8_t type = ev->response_type & 0x7f;
        if (type == XCB_MAPPING_NOTIFY) {
            read_mapping();
            return;
        }
        if (type != XCB_GE_GENERIC) return;
        auto* ge = reinterpret_cast<xcb_ge_generic_event_t*>(ev);
        // Generic events are shared by extensions, and event_type has a meaning only within its
        // own extension.
        if (ge->extension != m_xi) return;
        if (ge->event_type != XCB_INPUT_RAW_KEY_PRESS && ge->event_type != XCB_INPUT_RAW_KEY_RELEASE) return;
        // Press and release share one layout, so this cast serves both; detail holds the key code.
        auto* raw = reinterpret_cast<xcb_input_raw_key_press_event_t*>(ev);
        if (m_filter.on_key(keysym(raw->detail), ge->event_type == XCB_INPUT_RAW_KEY_PRESS)) on_esc();
    }

    uint32_t keysym(uint32_t keycode) const {
        if (keycode < m_min_code || m_per_code == 0) return 0;
        // The table holds m_per_code keysyms per key code, the first being the unshifted one. With
        // a minimum of 8 and 7 per code, key code 9 reads index 7.
        size_t i = size_t(keycode - m_min_code) * m_per_code;
        return i < m_syms.size() ? m_syms[i] : 0;
    }

    void read_mapping() {
        const xcb_setup_t* setup = xcb_get_setup(m_conn);
        m_min_code = setup->min_keycode;
        const uint8_t count = uint8_t(setup->max_keycode - setup->min_keycode + 1);
        xcb_get_keyboard_mapping_reply_t* r =
            xcb_get_keyboard_mapping_reply(m_conn, xcb_get_keyboard_mapping(m_conn, setup->min_keycode, count), nullptr);
        // On failure the previous table stays in use; before any successful read m_per_code is 0
        // and keysym() returns 0.
        if (!r) return;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(r);
        m_syms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(r));
        m_per_code = r->keysyms_per_keycode;
        std::free(r);
    }

    xcb_connection_t* m_conn;
    uint8_t m_xi;
    int m_wake_r, m_wake_w;
    std::atomic<bool> m_stop{false};
    EscFilter m_filter;
    uint32_t m_min_code = 0;
    uint32_t m_per_code = 0;
    std::vector<uint32_t> m_syms;
};

}  // namespace

Result<std::unique_ptr<EscWatch>> open_esc_watch(const char* display) {
    xcb_connection_t* c = xcb_connect(display && *display ? display : nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return Error{"cannot open the X display"};
    }
    // This reply belongs to xcb's cache and must not be freed, unlike the version reply below.
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_input_id);
    // The server expects a client to announce its XInput 2 version before it selects events.
    xcb_input_xi_query_version_reply_t* v =
        ext && ext->present ? xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 0), nullptr) : nullptr;
    const bool xi2 = v && v->major_version >= 2;
    std::free(v);
    if (!xi2) {
        xcb_disconnect(c);
        return Error{"the display offers no XInput 2"};
    }
    // The request reads the mask bits straight after the head, so the two must stay adjacent; the
    // 1 is the mask length in 32-bit words.
    struct {
        xcb_input_event_mask_t head;
        uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
           XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_generic_error_t* err = xcb_request_check(c, xcb_input_xi_select_events_checked(c, root, 1, &mask.head));
    if (err) {
        std::free(err);
        xcb_disconnect(c);
        return Error{"raw key events were refused"};
    }
    int p[2];
    if (::pipe2(p, O_CLOEXEC) != 0) {
        xcb_disconnect(c);
        return Error{"cannot create the wake pipe"};
    }
    // From here the watch owns the connection and the pipe; the earlier exits had to disconnect
    // themselves.
    return std::unique_ptr<EscWatch>(std::make_unique<X11EscWatch>(c, ext->major_opcode, p[0], p[1]));
}

}  // namespace hv::platform
