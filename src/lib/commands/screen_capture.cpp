#include "lib/commands/register_all.h"

namespace hv::cmd {

void register_screen_capture(CommandTable&) {}

}  // namespace hv::cmd
