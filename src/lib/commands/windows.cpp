#include "lib/commands/register_all.h"

namespace hv::cmd {

void register_windows(CommandTable&) {}

}  // namespace hv::cmd
