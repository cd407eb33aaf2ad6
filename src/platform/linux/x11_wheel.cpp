// Cursor, wheel and window activation on an X11 desktop, over xcb.
//
// The wheel is XTest: a press and a release of button 5 (one notch toward the
// user), which the server delivers to the window under the pointer as a real
// wheel would. Activation follows EWMH: when a window manager announces itself
// (_NET_SUPPORTING_WM_CHECK) the request goes to it as a _NET_ACTIVE_WINDOW client
// message on behalf of the user; without one (bare Xvfb) the window is raised and
// given the input focus directly.
//
// One connection per object, opened on first use and opened again after it broke.
// A mutex makes each call exclusive. Requests are checked, so X errors come back
// as values and never reach a default handler.
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include "platform/wheel.h"

namespace hv::platform {
namespace {

constexpr const char* kNoDisplay = "cannot open the X display";
constexpr uint8_t kWheelDown = 5;

template <class T>
struct Reply {
    T* p = nullptr;
    ~Reply() { std::free(p); }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

class X11Input : public DesktopInput {
public:
    explicit X11Input(std::string display) : m_display(std::move(display)) {}
    ~X11Input() override {
        if (m_conn) xcb_disconnect(m_conn);
    }

    Result<PhysPoint> cursor() override {
        std::lock_guard lock(m_mu);
        if (!connect()) return Error{kNoDisplay};
        Reply<xcb_query_pointer_reply_t> r{xcb_query_pointer_reply(m_conn, xcb_query_pointer(m_conn, m_root), nullptr)};
        if (!r) return broken("the pointer cannot be read");
        if (!r->same_screen) return Error{"the pointer is not on the default screen"};
        return PhysPoint{r->root_x, r->root_y};
    }

    Status set_cursor(int32_t x, int32_t y) override {
        std::lock_guard lock(m_mu);
        if (!connect()) return Error{kNoDisplay};
        const int16_t cx = clamp16(x), cy = clamp16(y);
        xcb_void_cookie_t c = m_xtest ? xcb_test_fake_input_checked(m_conn, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, cx, cy, 0)
                                      : xcb_warp_pointer_checked(m_conn, XCB_NONE, m_root, 0, 0, 0, 0, cx, cy);
        if (!check(c)) return Error{"moving the pointer was refused"};
        return ok_status();
    }

    Status wheel_notch_down() override {
        std::lock_guard lock(m_mu);
        if (!connect()) return Error{kNoDisplay};
        if (!m_xtest) return Error{"the display offers no XTest"};
        bool ok = check(xcb_test_fake_input_checked(m_conn, XCB_BUTTON_PRESS, kWheelDown, XCB_CURRENT_TIME, m_root, 0, 0, 0));
        ok = check(xcb_test_fake_input_checked(m_conn, XCB_BUTTON_RELEASE, kWheelDown, XCB_CURRENT_TIME, m_root, 0, 0, 0)) && ok;
        if (!ok) return Error{"the wheel input was refused"};
        return ok_status();
    }

    Result<bool> activate_window_at(int32_t x, int32_t y) override {
        std::lock_guard lock(m_mu);
        if (!connect()) return Error{kNoDisplay};
        Reply<xcb_translate_coordinates_reply_t> t{xcb_translate_coordinates_reply(
            m_conn, xcb_translate_coordinates(m_conn, m_root, m_root, clamp16(x), clamp16(y)), nullptr)};
        if (!t) return broken("the window under the point cannot be found");
        if (t->child == XCB_NONE) return false;
        const xcb_window_t client = client_of(t->child);
        if (has_window_manager()) {
            xcb_client_message_event_t ev;
            std::memset(&ev, 0, sizeof ev);
            ev.response_type = XCB_CLIENT_MESSAGE;
            ev.format = 32;
            ev.window = client;
            ev.type = atom("_NET_ACTIVE_WINDOW");
            ev.data.data32[0] = 2;  // source: a request on the user's behalf
            ev.data.data32[1] = XCB_CURRENT_TIME;
            check(xcb_send_event_checked(m_conn, 0, m_root,
                                         XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                                         reinterpret_cast<const char*>(&ev)));
        } else {
            const uint32_t above = XCB_STACK_MODE_ABOVE;
            check(xcb_configure_window_checked(m_conn, t->child, XCB_CONFIG_WINDOW_STACK_MODE, &above));
            // Refused for a window that takes no focus; raising it is what counts then.
            check(xcb_set_input_focus_checked(m_conn, XCB_INPUT_FOCUS_PARENT, client, XCB_CURRENT_TIME));
        }
        return true;
    }

private:
    static int16_t clamp16(int32_t v) { return int16_t(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

    bool connect() {
        if (m_conn && !xcb_connection_has_error(m_conn)) return true;
        if (m_conn) xcb_disconnect(m_conn);
        m_conn = xcb_connect(m_display.empty() ? nullptr : m_display.c_str(), nullptr);
        if (xcb_connection_has_error(m_conn)) {
            xcb_disconnect(m_conn);
            m_conn = nullptr;
            return false;
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(m_conn, &xcb_test_id);
        m_xtest = ext && ext->present;
        m_atoms_ready = false;
        return true;
    }

    Error broken(const char* what) {
        if (m_conn && xcb_connection_has_error(m_conn)) return Error{kNoDisplay};
        return Error{what};
    }

    bool check(xcb_void_cookie_t c) {
        xcb_generic_error_t* e = xcb_request_check(m_conn, c);
        if (!e) return true;
        std::free(e);
        return false;
    }

    xcb_atom_t atom(const char* name) {
        Reply<xcb_intern_atom_reply_t> r{
            xcb_intern_atom_reply(m_conn, xcb_intern_atom(m_conn, 0, uint16_t(std::strlen(name)), name), nullptr)};
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    bool has_property(xcb_window_t w, xcb_atom_t prop) {
        if (prop == XCB_ATOM_NONE) return false;
        Reply<xcb_get_property_reply_t> r{
            xcb_get_property_reply(m_conn, xcb_get_property(m_conn, 0, w, prop, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr)};
        return r && r->type != XCB_ATOM_NONE;
    }

    bool has_window_manager() {
        if (!m_atoms_ready) {
            m_wm_check = atom("_NET_SUPPORTING_WM_CHECK");
            m_wm_state = atom("WM_STATE");
            m_atoms_ready = true;
        }
        return has_property(m_root, m_wm_check);
    }

    // The application's own window inside a top-level frame: the first window
    // (breadth first, a few levels deep) that carries WM_STATE; the frame itself
    // when none does (no window manager, or an override-redirect window).
    xcb_window_t client_of(xcb_window_t top) {
        has_window_manager();
        std::deque<std::pair<xcb_window_t, int>> todo{{top, 0}};
        while (!todo.empty()) {
            auto [w, depth] = todo.front();
            todo.pop_front();
            if (has_property(w, m_wm_state)) return w;
            if (depth >= 3) continue;
            Reply<xcb_query_tree_reply_t> tr{xcb_query_tree_reply(m_conn, xcb_query_tree(m_conn, w), nullptr)};
            if (!tr) continue;
            const xcb_window_t* kids = xcb_query_tree_children(tr.p);
            for (int i = 0, n = xcb_query_tree_children_length(tr.p); i < n; ++i) todo.push_back({kids[i], depth + 1});
        }
        return top;
    }

    std::mutex m_mu;
    std::string m_display;
    xcb_connection_t* m_conn = nullptr;
    xcb_window_t m_root = XCB_NONE;
    bool m_xtest = false;
    bool m_atoms_ready = false;
    xcb_atom_t m_wm_check = XCB_ATOM_NONE, m_wm_state = XCB_ATOM_NONE;
};

std::mutex g_input_lock;
DesktopInput* g_input = nullptr;

}  // namespace

std::unique_ptr<DesktopInput> open_x11_input(const char* display) {
    return std::make_unique<X11Input>(display ? display : "");
}

DesktopInput& desktop_input() {
    static X11Input system_input("");
    std::lock_guard lock(g_input_lock);
    return g_input ? *g_input : system_input;
}

DesktopInput* set_desktop_input(DesktopInput* input) {
    std::lock_guard lock(g_input_lock);
    DesktopInput* prev = g_input;
    g_input = input;
    return prev;
}

}  // namespace hv::platform
