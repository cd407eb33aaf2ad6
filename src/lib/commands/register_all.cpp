/*
 * Passes one empty table through each feature's register function in turn and returns it filled.
 */
#include "lib/commands/register_all.h"

namespace hv::cmd {

CommandTable build_command_table() {
    CommandTable t;
    register_settings(t);
    register_desktop_services(t);
    register_screen_capture(t);
    register_ocr(t);
    register_longshot(t);
    register_windows(t);
    register_upgrade(t);
    return t;
}

}  // namespace hv::cmd
