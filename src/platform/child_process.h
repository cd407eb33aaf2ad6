// Running a helper program with a time limit: started with posix_spawnp from an
// argument vector (never through a shell), standard input empty, standard output
// and standard error captured whole, in a process group of its own so that an
// overrun ends the program and whatever it started. The child starts with default
// signal handling and no blocked signals. Blocks the calling thread.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "core/result.h"

namespace hv::platform {

struct ChildOutcome {
    bool timed_out = false;  // the limit passed; the group was killed
    bool exited = false;     // ended by exit() (false: by a signal)
    int status = -1;         // exit status when `exited`
    int pid = -1;            // the program's id (also its process group's); gone on return
    std::string out, err;
};

// The text of a system error code in a failure message.
using SystemErrorText = std::string (*)(int code);
std::string plain_system_error(int code);  // strerror: "No such file or directory"

// `argv[0]` is looked up on the search path. Fails with the system's text when the
// program cannot be started (for example "No such file or directory"), formatted
// by `error_text`.
Result<ChildOutcome> run_child(const std::vector<std::string>& argv, std::chrono::milliseconds limit,
                               SystemErrorText error_text = plain_system_error);

}  // namespace hv::platform
