#include "lib/commands/register_all.h"

namespace hv::cmd {

void register_ocr(CommandTable&) {}

}  // namespace hv::cmd
