// Long-screenshot commands. wx_stitch_probe is bound here; the scroll, stitching
// and capture commands stay unbound until their bodies exist.
#include "lib/commands/contract.h"
#include "lib/commands/register_all.h"
#include "longshot/stitch_probe.h"

namespace hv::cmd {

void register_longshot(CommandTable& t) {
    t.bind<FramesArgs>("wx_stitch_probe",
                       [](const FramesArgs& a, CommandContext&) -> Result<json> { return longshot::stitch_probe(a.frames); });
}

}  // namespace hv::cmd
