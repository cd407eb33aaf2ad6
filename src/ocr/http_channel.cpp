/*
 * Sends a frame as a PNG in one blocking POST and turns the JSON reply into an outcome. The
 * address and the frame are checked before libcurl is touched; during the transfer on_body gathers
 * the reply in a Sink under a size cap, and only a complete reply with a status below 400 reaches
 * parse_http_ocr_reply. Each call has its own easy handle, so calls share just the one-time
 * libcurl setup.
 */
#include "ocr/http_channel.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "ocr/png_rgb.h"
#include "ocr/text_util.h"

namespace hv {
namespace {

struct Sink {
    std::string body;
    size_t max = 0;
    bool too_big = false;
};

size_t on_body(char* p, size_t size, size_t n, void* user) {
    auto* s = static_cast<Sink*>(user);
    size_t len = size * n;
    // The check comes before the append, so body never grows past max: with a cap of 10 bytes and
    // 8 held, a chunk of 2 fits and one of 3 ends the transfer.
    if (s->body.size() + len > s->max) {
        s->too_big = true;
        return 0;  // aborts the transfer with CURLE_WRITE_ERROR
    }
    s->body.append(p, len);
    return len;
}

void curl_global_once() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

Result<OcrOutcome> parse_http_ocr_reply(std::string_view raw) {
    // The JSON parser rejects ill-formed UTF-8, so the bytes pass through utf8_sanitize first.
    std::string body = utf8_sanitize(raw);
    nlohmann::json j = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return Error{"响应不是 JSON：" + std::string(utf8_prefix(body, 200))};
    OcrOutcome out;
    out.via = "http";
    // A string "text" wins even when empty; "result" is tried when "text" is absent or of another
    // type.
    if (j.is_object() && j.contains("text") && j["text"].is_string()) out.text = j["text"].get<std::string>();
    else if (j.is_object() && j.contains("result") && j["result"].is_string()) out.text = j["result"].get<std::string>();
    else return Error{"响应缺少 text 字段"};
    if (j.is_object() && j.contains("lines") && j["lines"].is_array()) {
        // Entries of other shapes are skipped, so lines can come out shorter than the array.
        for (const auto& e : j["lines"]) {
            if (e.is_string()) out.lines.push_back(e.get<std::string>());
            else if (e.is_object() && e.contains("text") && e["text"].is_string())
                out.lines.push_back(e["text"].get<std::string>());
        }
    }
    return out;
}

Result<OcrOutcome> http_ocr(const Frame& frame, std::string_view endpoint, const HttpOcrLimits& limits) {
    std::string url(trim_unicode_space(endpoint));
    if (url.empty()) return Error{"未配置 OCR 服务地址"};
    auto png = encode_png_rgb(frame);
    if (!png) return png.error();

    curl_global_once();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return Error{"请求失败：无法初始化 HTTP 客户端"};
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: image/png");
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> hold(headers, &curl_slist_free_all);
    // The Expect: 100-continue round trip only slows small uploads down.
    headers = curl_slist_append(headers, "Expect:");
    // Appending to a list returns the same head, so release must come first: reset alone would
    // free the list it is about to hold.
    hold.release();
    hold.reset(headers);

    Sink sink;
    sink.max = limits.max_body;
    char errbuf[CURL_ERROR_SIZE] = {0};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // Only web addresses: a page-supplied address must not reach file:// or other schemes.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so png must outlive the transfer. The explicit
    // size matters because PNG data holds zero bytes, where a strlen would stop.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(png->data()));
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(png->size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits.timeout_ms);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &on_body);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    // Error statuses still complete the transfer, and the status check below reports them with the
    // address.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 0L);

    CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_WRITE_ERROR && sink.too_big)
        return Error{"读取响应失败：响应超过 " + std::to_string(limits.max_body) + " 字节"};
    if (rc != CURLE_OK) {
        std::string why = errbuf[0] ? errbuf : curl_easy_strerror(rc);
        if (rc == CURLE_WRITE_ERROR) return Error{"读取响应失败：" + why};
        return Error{"请求失败：" + why};
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400)
        return Error{"请求失败：HTTP status " + std::to_string(status) + " for url (" + url + ")"};
    return parse_http_ocr_reply(sink.body);
}

}  // namespace hv
