// Opens a folder in the desktop's file manager, or a file in the desktop's
// default program for its type.
//
// On Linux this starts `xdg-open` with the path as its one argument (an argument
// vector, never a shell), in a session of its own, without waiting for it; a
// background thread reaps it when it exits. The error is the system's text when
// the program cannot be started.
#pragma once

#include <string>

#include "core/result.h"

namespace hv::platform {

Status open_folder(const std::string& path);
Status open_file(const std::string& path);

}  // namespace hv::platform
