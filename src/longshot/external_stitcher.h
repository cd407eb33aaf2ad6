// The bridge to an external stitcher: the script "longshot_stitch.py", run by a
// Python interpreter found on the machine at the moment of use (neither is part of
// the program). Frames are written as numbered image files, the script is run with
// a fixed command line
//     <interpreter> <script> <frames folder> <output file> <maxHeight>
// and its last JSON line on standard output is the summary; the output file is
// read back into a StitchResult.
//
// Files live in a private folder of this run (mkdtemp, mode 0700) below the
// per-user temporary folder: "hv_longshot_frames" and "hv_longshot_out.png" inside
// it. A fresh folder per run means an output left by an earlier run can never be
// taken for this run's, and two runs at once do not share files. The folder of the
// previous finished run is removed when the next run starts (it stays for a look
// until then). The interpreter probe and the run have time limits; a program that
// overruns is killed with its process group.
//
// Every call blocks its thread until the script has ended: the event loop for the
// stitching command, the pool for the long screenshot.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/result.h"
#include "longshot/stitch_result.h"
#include "win_cap/frame.h"

namespace hv::longshot {

inline constexpr const char* kPythonTag = "python";
inline constexpr const char* kFramesFolderName = "hv_longshot_frames";
inline constexpr const char* kOutputFileName = "hv_longshot_out.png";
inline constexpr const char* kScriptName = "longshot_stitch.py";

struct ExternalStitcherConfig {
    std::filesystem::path temp_root;  // the per-user temporary folder; "" = the system's
    // Script candidates in order; nullopt = default_script_candidates() of the
    // running program's folder, then the path fixed when the program was built.
    std::optional<std::vector<std::string>> scripts;
    std::vector<std::string> interpreters{"python", "python3", "py"};
    std::chrono::milliseconds probe_limit{5000};
    std::chrono::milliseconds run_limit{120000};
};

// The candidates beside the program folder `exe_dir`, joined as text ("..", "/").
std::vector<std::string> default_script_candidates(const std::string& exe_dir);

// "frame_0000.png", …, more digits when the position needs them.
std::string frame_file_name(size_t index);

// The last line of `out` that is one whole JSON value, or nothing.
std::optional<nlohmann::json> summary_line(std::string_view out);

// The result from a summary value and the output file's bytes.
StitchResult result_from_summary(const nlohmann::json& summary, const std::vector<uint8_t>& file);

// `bytes` as UTF-8 with each invalid sequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

// Runs the script on a frames folder that holds the frame files; `out_file` is
// where the script is told to write. Fails with the bridge's messages.
Result<StitchResult> run_python_stitcher(const std::filesystem::path& frames_dir, const std::filesystem::path& out_file,
                                         uint64_t max_height, const ExternalStitcherConfig& cfg);

// Captured frames, written as PNG files.
Result<StitchResult> python_stitch_captured(const std::vector<Frame>& frames, uint64_t max_height,
                                            const ExternalStitcherConfig& cfg);

// Base64 texts from a page, written as they decode; "没有可拼接的帧" for an empty
// list. On success the stitcher tag is kPythonTag.
Result<StitchResult> python_stitch_b64(const std::vector<std::string>& texts, uint64_t max_height,
                                       const ExternalStitcherConfig& cfg);

}  // namespace hv::longshot
