#include "lib/window_events.h"

namespace hv {

WindowEventOutcome on_window_event(AppHost&, const WindowEvent&) { return {}; }

}  // namespace hv
