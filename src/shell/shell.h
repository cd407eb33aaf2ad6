// Entry of the desktop shell: a plain-C++ header, so that callers need no Qt.
#pragma once

#include "lib/startup.h"

namespace hv::shell {

// Creates the Qt application, the web profile, the configured windows and the
// bridge, calls hooks.setup once, and runs the event loop. Returns the exit code.
int run_event_loop(const AppContext& ctx, StartupHooks& hooks);

}  // namespace hv::shell
