/*
 * Loads the engine module at the first usable frame and calls its one entry point for each
 * recognition. system_ocr checks the frame first, engine_module tries module_candidates in order,
 * and what it ends with, function or error, stays fixed for the rest of the process.
 */
#include "ocr/system_channel.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace hv {
namespace {

using RecogniseFn = void (*)(const Frame*, std::optional<Result<OcrOutcome>>*);

constexpr const char* kModuleName = "halvoran-work-tesseract.so";

// Where the engine module may live: beside the program, in its library folder, or
// where the build put it.
std::vector<std::string> module_candidates() {
    // For a program at /opt/a/bin/x the folders are /opt/a/bin, then /opt/a/lib/halvoran-work; the
    // environment variable comes before both.
    std::vector<std::string> out;
    if (const char* env = std::getenv("HV_TESSERACT_MODULE"); env && *env) out.push_back(env);
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        out.push_back((exe.parent_path() / kModuleName).string());
        out.push_back((exe.parent_path().parent_path() / "lib/halvoran-work" / kModuleName).string());
    }
#ifdef HV_MODULE_DIR
    out.push_back(std::string(HV_MODULE_DIR) + "/" + kModuleName);
#endif
    return out;
}

struct Module {
    RecogniseFn fn = nullptr;
    std::string error;
};

const Module& engine_module() {
    static Module m;
    static std::once_flag once;
    std::call_once(once, [] {
        std::string tried;
        for (const std::string& path : module_candidates()) {
            if (!std::filesystem::exists(path)) continue;
            void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!h) {
                // Only the last failure is kept; it replaces the plain "not found" text.
                tried = ::dlerror();
                continue;
            }
            m.fn = reinterpret_cast<RecogniseFn>(::dlsym(h, "hv_tesseract_recognise"));
            // The handle stays open, as fn points into the module.
            if (m.fn) return;
            tried = path + ": no entry point";
        }
        m.error = "OCR 引擎未安装: " + (tried.empty() ? std::string(kModuleName) + " not found" : tried);
    });
    return m;
}

}  // namespace

Result<OcrOutcome> system_ocr(const Frame& f) {
    if (f.width == 0 || f.height == 0) return Error{"空帧"};
    // The engine reads width × height pixels from the buffer, so a short one must stop here.
    if (f.bgra.size() < size_t(f.width) * f.height * 4) return Error{"空帧"};
    const Module& m = engine_module();
    if (!m.fn) return Error{m.error};
    std::optional<Result<OcrOutcome>> out;
    m.fn(&f, &out);
    // Still empty when the module filled in nothing.
    if (!out) return Error{"OCR 引擎无结果"};
    return std::move(*out);
}

}  // namespace hv
