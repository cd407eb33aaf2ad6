#include "lib/commands/register_all.h"

namespace hv::cmd {

void register_upgrade(CommandTable&) {}

}  // namespace hv::cmd
