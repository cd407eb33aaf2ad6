// The "external" OCR channel: writes the picture to "shot.png" in the folder
// "hv-wx-ocr" of the temporary folder and runs `tesseract <file> stdout -l
// chi_sim+eng`, found on the search path, reading its standard output.
//
// The program runs from an argument vector (no shell) with a time limit; a child
// that overruns is killed and reaped. Calls are serialised, as they share one file.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "core/result.h"
#include "ocr/outcome.h"
#include "win_cap/frame.h"

namespace hv {

struct ExternalOcrOptions {
    std::string program = "tesseract";
    std::chrono::milliseconds time_limit{20'000};
    std::string temp_dir;  // "" means the system temporary folder
};

Result<OcrOutcome> external_ocr(const Frame& frame, const ExternalOcrOptions& options = {});

// A child's captured output.
struct ProgramRun {
    std::string out, err;
    int exit_status = -1;  // -1 when ended by a signal
};

// Starts argv[0] (searched on PATH when it has no slash) with argv, standard input
// from /dev/null, and collects both outputs until it exits (platform::run_child).
// Past `time_limit` the child is killed, reaped, and the call fails with
// "运行超时（Ns）". A program that cannot be started fails with the system's error
// text and code, e.g. "No such file or directory (errno 2)".
Result<ProgramRun> run_program(const std::vector<std::string>& argv, std::chrono::milliseconds time_limit);

}  // namespace hv
