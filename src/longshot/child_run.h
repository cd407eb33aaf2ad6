// Running a helper program with a time limit: started with posix_spawnp from an
// argument vector (never through a shell), standard input empty, standard output
// and standard error captured whole, in a process group of its own so that an
// overrun ends the program and whatever it started. Blocks the calling thread.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "lib/result.h"

namespace hv::longshot {

struct ChildOutcome {
    bool timed_out = false;  // the limit passed; the group was killed
    bool exited = false;     // ended by exit() (false: by a signal)
    int status = -1;         // exit status when `exited`
    int pid = -1;            // the program's id (also its process group's); gone on return
    std::string out, err;
};

// `argv[0]` is looked up on the search path. Fails with the system's text when the
// program cannot be started (for example "No such file or directory").
Result<ChildOutcome> run_child(const std::vector<std::string>& argv, std::chrono::milliseconds limit);

}  // namespace hv::longshot
