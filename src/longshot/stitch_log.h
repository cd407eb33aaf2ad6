// The stitch diagnostic log: one line per decision of the long-screenshot feature,
// appended to "hv_stitch_debug.log" in a folder (the system temporary folder in
// production, a test's own folder in tests) and copied to standard error behind
// "[hv-stitch] ". The file is opened in append mode and closed for every line, so
// writers on different threads need no lock; failures are ignored.
#pragma once

#include <filesystem>
#include <string_view>

namespace hv::longshot {

inline constexpr const char* kStitchLogName = "hv_stitch_debug.log";

class StitchLog {
public:
    explicit StitchLog(std::filesystem::path folder);

    const std::filesystem::path& file() const { return m_file; }

    // The line and a line feed to the file, then "[hv-stitch] " + line to stderr.
    void line(std::string_view text) const;
    // Text appended to the file as it is, without a console copy.
    void append_raw(std::string_view text) const;
    // Creates the file or cuts it to length 0.
    void truncate() const;

private:
    std::filesystem::path m_file;
};

// The log in the system temporary folder.
const StitchLog& system_stitch_log();

// system_stitch_log().line(text).
void stitch_log(std::string_view text);

}  // namespace hv::longshot
