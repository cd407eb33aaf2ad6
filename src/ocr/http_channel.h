// The "http" OCR channel: POSTs the picture as a PNG file to the page's OCR service
// and reads the text from its JSON reply ({"text"|"result": string, "lines": [...]}).
// libcurl, blocking on the caller's thread, 20 s for the whole exchange.
#pragma once

#include <string_view>

#include "core/result.h"
#include "ocr/outcome.h"
#include "win_cap/frame.h"

namespace hv {

struct HttpOcrLimits {
    long timeout_ms = 20'000;
    size_t max_body = 10 * 1024 * 1024;  // bytes
};

Result<OcrOutcome> http_ocr(const Frame& frame, std::string_view endpoint, const HttpOcrLimits& limits = {});

// Turns a reply body into an outcome (steps after the transfer): JSON check,
// "text"/"result", "lines".
Result<OcrOutcome> parse_http_ocr_reply(std::string_view body);

}  // namespace hv
