// The mouse pointer as the drag follower reads it: where it is on the screen and
// whether the left button is held. One reading gives both, so they agree.
//
// Implementations are called on the event-loop thread only.
#pragma once

#include <memory>

#include "core/geometry.h"
#include "core/result.h"

namespace hv::platform {

struct PointerState {
    PhysPoint pos;         // physical px, virtual-screen coordinates
    bool left_down = false;
};

class Pointer {
public:
    virtual ~Pointer() = default;
    virtual Result<PointerState> query() = 0;
};

// The desktop's pointer (X11 on Linux); one shared instance for the process.
std::shared_ptr<Pointer> system_pointer();

}  // namespace hv::platform
