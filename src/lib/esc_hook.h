// The global Esc key hook: started once at setup, it runs for the rest of the
// process and sends "wx-esc-pressed" (null payload) to every window on each press.
#pragma once

#include "lib/app_host.h"

namespace hv {

void start_esc_hook_thread(AppHost& app);

}  // namespace hv
