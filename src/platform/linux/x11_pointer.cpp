// The pointer through XQueryPointer on the default screen's root window.
//
// The connection is opened on first use and kept for the process; it is only ever
// used from the event-loop thread (see pointer.h), so it needs no lock.
#include "platform/pointer.h"

// After our headers: Xlib defines macros (Status, Bool, None) that clash with them.
#include <X11/Xlib.h>

namespace hv::platform {
namespace {

class X11Pointer : public Pointer {
public:
    Result<PointerState> query() override {
        if (!m_display) {
            m_display = XOpenDisplay(nullptr);
            if (!m_display) return Error{"cannot open the X display"};
        }
        Window root = DefaultRootWindow(m_display), root_ret = 0, child_ret = 0;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned int mask = 0;
        if (!XQueryPointer(m_display, root, &root_ret, &child_ret, &rx, &ry, &wx, &wy, &mask))
            return Error{"the pointer is not on the default screen"};
        return PointerState{{rx, ry}, (mask & Button1Mask) != 0};
    }

private:
    Display* m_display = nullptr;
};

}  // namespace

std::shared_ptr<Pointer> system_pointer() {
    static std::shared_ptr<Pointer> p = std::make_shared<X11Pointer>();
    return p;
}

}  // namespace hv::platform
