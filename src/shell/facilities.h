// The shell's facility operations that pages call by dotted name ("window.show",
// "dialog.message", ...), in the same operation table as the app commands: each
// handler takes its args struct from lib/facility_args.h. The caller's grant has
// already been checked (lib/app_config.h).
#pragma once

#include <QUrl>
#include <string>

#include <nlohmann/json.hpp>

#include "lib/command_table.h"

namespace hv::shell {

class Shell;
class ShellWindow;

// What a facility handler may use: the shell and the calling window.
struct FacilityCall {
    Shell& shell;
    ShellWindow& caller;
};

using FacilityTable = OpTable<FacilityCall>;

// Every operation with a handler, and the granted ones this shell does not serve.
const FacilityTable& facilityTable();

// Answers "<op> is not supported" for a name without a handler.
void runFacility(Shell& shell, ShellWindow& caller, const std::string& op, const nlohmann::json& args, Reply reply);

// Opens a web, mail or telephone address in the system's default program.
bool openExternal(const QUrl& url);

}  // namespace hv::shell
