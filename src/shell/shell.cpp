#include "shell/shell.h"

namespace hv::shell {

int run_event_loop(const AppContext&, StartupHooks&) { return 0; }

}  // namespace hv::shell
