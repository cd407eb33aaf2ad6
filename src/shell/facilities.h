// The shell's facility operations that pages call by dotted name ("window.show",
// "dialog.message", ...). The caller's grant has already been checked.
#pragma once

#include <QUrl>
#include <string>

#include <nlohmann/json.hpp>

#include "lib/command_table.h"

namespace hv::shell {

class Shell;
class ShellWindow;

void runFacility(Shell& shell, ShellWindow& caller, const std::string& op, const nlohmann::json& args, Reply reply);

// Opens a web, mail or telephone address in the system's default program.
bool openExternal(const QUrl& url);

}  // namespace hv::shell
