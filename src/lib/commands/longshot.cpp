#include "lib/commands/register_all.h"

namespace hv::cmd {

void register_longshot(CommandTable&) {}

}  // namespace hv::cmd
