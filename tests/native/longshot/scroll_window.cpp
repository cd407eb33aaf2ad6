// A test window that scrolls a known tall chat image: plain xcb, no toolkit.
//
// It shows an optional fixed title bar, a viewport onto the chat history of
// corpus::make_scene (the same generator the tests use for the ground truth) and
// an optional fixed bottom bar. Each wheel notch toward the user moves the content
// by a fixed step (clamped at the end of the content), at once or, with --smooth,
// over a few animation ticks. Its state goes to a file after every change, written
// whole and renamed into place:
//     offset <content row at the top of the viewport>
//     target <offset the animation is heading for>
//     keys <key presses received>  escapes <Escape presses received>
//     ready 1
//
// Options: --x --y --width --view (viewport rows) --title (rows) --bar (rows)
// --bg (grey level) --seed --steps --step-rows (content length: steps × step-rows
// + view) --repeat (identical bubbles per run) --notch (px per notch) --tail (plain
// background rows ending the content) --smooth
// --state FILE --truth FILE (writes "W H\n" and the BGRA rows of the long image a
// perfect stitch of the whole scroll gives: title, all content, bar). Runs until
// killed.
#include <poll.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chat_corpus.h"
#include "scroll_window_scene.h"

namespace {

using hv::Frame;

struct Options {
    hv::test::ScrollWindowSpec spec;
    int x = 100, y = 100;
    bool smooth = false;
    std::string state;
    std::string truth;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> long { return i + 1 < argc ? std::strtol(argv[++i], nullptr, 10) : 0; };
        if (a == "--x") o.x = int(next());
        else if (a == "--y") o.y = int(next());
        else if (a == "--width") o.spec.width = uint32_t(next());
        else if (a == "--view") o.spec.view = uint32_t(next());
        else if (a == "--title") o.spec.title = uint32_t(next());
        else if (a == "--bar") o.spec.bar = uint32_t(next());
        else if (a == "--bg") o.spec.background = uint8_t(next());
        else if (a == "--seed") o.spec.seed = uint64_t(next());
        else if (a == "--steps") o.spec.steps = uint32_t(next());
        else if (a == "--step-rows") o.spec.step_rows = uint32_t(next());
        else if (a == "--repeat") o.spec.repeat = uint32_t(next());
        else if (a == "--notch") o.spec.notch = uint32_t(next());
        else if (a == "--tail") o.spec.tail = uint32_t(next());
        else if (a == "--smooth") o.smooth = true;
        else if (a == "--state" && i + 1 < argc) o.state = argv[++i];
        else if (a == "--truth" && i + 1 < argc) o.truth = argv[++i];
    }
    return o;
}

class Window {
public:
    Window(const Options& o, const hv::corpus::Scene& scene) : m_o(o), m_scene(scene) {
        m_conn = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_conn)) {
            std::fprintf(stderr, "scroll_window: no display\n");
            std::exit(2);
        }
        xcb_screen_t* scr = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data;
        m_depth = scr->root_depth;
        m_w = o.spec.width;
        m_h = o.spec.title + o.spec.view + o.spec.bar;
        m_max_offset = scene.content.height > o.spec.view ? scene.content.height - o.spec.view : 0;
        m_win = xcb_generate_id(m_conn);
        const uint32_t values[] = {scr->white_pixel, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_KEY_PRESS};
        xcb_create_window(m_conn, XCB_COPY_FROM_PARENT, m_win, scr->root, int16_t(o.x), int16_t(o.y), uint16_t(m_w),
                          uint16_t(m_h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, scr->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        const char* title = "hv scroll window";
        xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, m_win, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            uint32_t(std::strlen(title)), title);
        m_gc = xcb_generate_id(m_conn);
        xcb_create_gc(m_conn, m_gc, m_win, 0, nullptr);
        xcb_map_window(m_conn, m_win);
        xcb_flush(m_conn);
        read_keymap();
    }

    void run() {
        const int fd = xcb_get_file_descriptor(m_conn);
        for (;;) {
            while (xcb_generic_event_t* ev = xcb_poll_for_event(m_conn)) {
                handle(ev);
                std::free(ev);
            }
            if (xcb_connection_has_error(m_conn)) return;
            pollfd p{fd, POLLIN, 0};
            // Animation ticks every 16 ms while the content is moving.
            ::poll(&p, 1, m_offset != m_target ? 16 : -1);
            if (m_offset != m_target && !(p.revents & POLLIN)) tick();
        }
    }

private:
    void handle(xcb_generic_event_t* ev) {
        switch (ev->response_type & 0x7f) {
            case XCB_EXPOSE:
                draw();
                m_ready = true;
                write_state();
                break;
            case XCB_BUTTON_PRESS: {
                auto* b = reinterpret_cast<xcb_button_press_event_t*>(ev);
                int64_t t = int64_t(m_target);
                if (b->detail == 5) t += m_o.spec.notch;
                else if (b->detail == 4) t -= m_o.spec.notch;
                else break;
                m_target = uint32_t(std::clamp<int64_t>(t, 0, m_max_offset));
                if (!m_o.smooth) m_offset = m_target, draw();
                write_state();
                break;
            }
            case XCB_KEY_PRESS: {
                auto* k = reinterpret_cast<xcb_key_press_event_t*>(ev);
                ++m_keys;
                if (keysym(k->detail) == 0xff1b) ++m_escapes;
                write_state();
                break;
            }
            default:
                break;
        }
    }

    void tick() {
        const int64_t d = int64_t(m_target) - int64_t(m_offset);
        const int64_t step = std::max<int64_t>(1, (std::abs(d) + 2) / 3);
        m_offset = uint32_t(int64_t(m_offset) + (d > 0 ? std::min(step, d) : std::max(-step, d)));
        draw();
        write_state();
    }

    void draw() {
        Frame f = hv::test::scroll_window_picture(m_scene, m_o.spec, m_offset);
        const uint32_t band = std::max<uint32_t>(1, (256u * 1024u) / (m_w * 4));
        for (uint32_t y = 0; y < m_h; y += band) {
            const uint32_t rows = std::min(band, m_h - y);
            xcb_put_image(m_conn, XCB_IMAGE_FORMAT_Z_PIXMAP, m_win, m_gc, uint16_t(m_w), uint16_t(rows), 0, int16_t(y), 0,
                          m_depth, rows * m_w * 4, f.row(y));
        }
        // A round trip, so the pixels are on the screen when the state says so.
        std::free(xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr));
    }

    void write_state() {
        if (m_o.state.empty()) return;
        const std::string tmp = m_o.state + ".tmp";
        if (FILE* f = std::fopen(tmp.c_str(), "w")) {
            std::fprintf(f, "offset %u\ntarget %u\nkeys %u\nescapes %u\nready %d\n", m_offset, m_target, m_keys, m_escapes,
                         m_ready ? 1 : 0);
            std::fclose(f);
            std::rename(tmp.c_str(), m_o.state.c_str());
        }
    }

    void read_keymap() {
        const xcb_setup_t* setup = xcb_get_setup(m_conn);
        m_min_code = setup->min_keycode;
        auto* r = xcb_get_keyboard_mapping_reply(
            m_conn, xcb_get_keyboard_mapping(m_conn, setup->min_keycode, uint8_t(setup->max_keycode - setup->min_keycode + 1)),
            nullptr);
        if (!r) return;
        const xcb_keysym_t* s = xcb_get_keyboard_mapping_keysyms(r);
        m_syms.assign(s, s + xcb_get_keyboard_mapping_keysyms_length(r));
        m_per = r->keysyms_per_keycode;
        std::free(r);
    }
    uint32_t keysym(uint32_t code) const {
        size_t i = size_t(code - m_min_code) * m_per;
        return code >= m_min_code && i < m_syms.size() ? m_syms[i] : 0;
    }

    const Options& m_o;
    const hv::corpus::Scene& m_scene;
    xcb_connection_t* m_conn = nullptr;
    xcb_window_t m_win = 0;
    xcb_gcontext_t m_gc = 0;
    uint8_t m_depth = 24;
    uint32_t m_w = 0, m_h = 0, m_max_offset = 0;
    uint32_t m_offset = 0, m_target = 0, m_keys = 0, m_escapes = 0;
    bool m_ready = false;
    uint32_t m_min_code = 0, m_per = 0;
    std::vector<uint32_t> m_syms;
};

}  // namespace

int main(int argc, char** argv) {
    Options o = parse(argc, argv);
    hv::corpus::Scene scene = hv::test::scroll_window_scene(o.spec);
    if (!o.truth.empty()) {
        const uint32_t end = scene.content.height > o.spec.view ? scene.content.height - o.spec.view : 0;
        Frame t = hv::test::scroll_window_truth(scene, o.spec, end);
        if (FILE* f = std::fopen(o.truth.c_str(), "wb")) {
            std::fprintf(f, "%u %u\n", t.width, t.height);
            std::fwrite(t.bgra.data(), 1, t.bgra.size(), f);
            std::fclose(f);
        }
    }
    Window w(o, scene);
    w.run();
    return 0;
}
