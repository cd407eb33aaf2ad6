#include "lib/esc_hook.h"

namespace hv {

// The key hook itself belongs to the screen tools; until it lands nothing listens.
void start_esc_hook_thread(AppHost&) {}

}  // namespace hv
