#include "lib/commands/register_all.h"

namespace hv::cmd {

void register_desktop_services(CommandTable&) {}

}  // namespace hv::cmd
