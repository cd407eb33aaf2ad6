// The downloaded installer: a private folder to download it into, the check that
// the file is still the one the download produced, and its detached start.
//
// `verify_installer` is the one place that decides whether a file may be started;
// a Windows build adds the installer's signature check there. On Linux the
// "installer" is the executable file the download produced.
#pragma once

#include <cstdint>
#include <string>

#include "core/result.h"
#include "core/sha256.h"

namespace hv::platform {

// What was recorded when the download completed.
struct InstallerFacts {
    uint64_t size = 0;
    Sha256Digest sha256{};
};

// A new folder under `parent` that only the current user may enter (0700), with a
// fresh random name starting with `prefix`; its full path.
Result<std::string> make_private_dir(const std::string& parent, const std::string& prefix);

// The file at `path` (not through a symbolic link) is a regular file of the current
// user with exactly the recorded size and SHA-256. The error says what differs.
Status verify_installer(const std::string& path, const InstallerFacts& want);

// Verifies the file and starts it without arguments as a detached process in a
// session of its own, not waited for. On Linux the program started is exactly the
// bytes that were checked: they are copied, while hashed, into a sealed in-memory
// file that is run, so neither swapping the file nor rewriting it in place (by
// another process of the same user) changes what runs. Success only when the
// program was really started.
Status start_installer(const std::string& path, const InstallerFacts& want);

}  // namespace hv::platform
