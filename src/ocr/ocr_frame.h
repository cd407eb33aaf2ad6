// ocr_frame: runs the OCR channels in order on one frame and returns the first
// outcome whose text is not blank, or one message naming every channel's failure
// (joined with "；").
//
// The channels are parameters (OcrChannels), so the order and the failure wording
// are tested with fakes; live_ocr_channels() gives the real ones. Blocking, on the
// caller's thread; no state besides what the channels keep themselves.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "ocr/outcome.h"
#include "win_cap/frame.h"

namespace hv {

struct OcrChannels {
    std::function<Result<OcrOutcome>(const Frame&)> system;
    std::function<Result<OcrOutcome>(const Frame&, std::string_view endpoint)> http;
    std::function<Result<OcrOutcome>(const Frame&)> external;
};

// libtesseract in-process, HTTP service, tesseract program.
const OcrChannels& live_ocr_channels();

enum class OcrChannel { System, Http, External };
const char* channel_name(OcrChannel c);

// "http" (exactly) puts the HTTP channel first; anything else keeps "system" first.
std::array<OcrChannel, 3> channel_order(std::string_view prefer);

Result<OcrOutcome> ocr_frame(const OcrChannels& channels, const Frame& frame, std::string_view endpoint,
                             std::string_view prefer);
inline Result<OcrOutcome> ocr_frame(const Frame& frame, std::string_view endpoint, std::string_view prefer) {
    return ocr_frame(live_ocr_channels(), frame, endpoint, prefer);
}

// Remembers the last few successful outcomes by a hash of the picture and the
// request, so a region that did not change between two ticks is not recognised
// again. Failures are never kept. Thread-safe.
class OcrCache {
public:
    explicit OcrCache(size_t capacity = 8) : m_capacity(capacity) {}

    static uint64_t key(const Frame& frame, std::string_view endpoint, std::string_view prefer);

    std::optional<OcrOutcome> find(uint64_t key);
    void store(uint64_t key, OcrOutcome outcome);

    // find, else run `recognise` and store what succeeds.
    Result<OcrOutcome> get_or_run(const Frame& frame, std::string_view endpoint, std::string_view prefer,
                                  const std::function<Result<OcrOutcome>()>& recognise);

private:
    std::mutex m_mu;
    size_t m_capacity;
    std::list<std::pair<uint64_t, OcrOutcome>> m_entries;  // most recent first
};

}  // namespace hv
