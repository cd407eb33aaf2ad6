/*
 * Tries the three channels one after another until one gives text, and keeps recent results for
 * unchanged input. ocr_frame takes its order from channel_order and treats an error and a blank
 * text alike, as a reason to go on. OcrCache stands apart: its caller passes the recogniser as a
 * function, and get_or_run calls it only when the hash of frame, endpoint and preference finds no
 * entry.
 */
#include "ocr/ocr_frame.h"

#include <vector>

#include "ocr/external_channel.h"
#include "ocr/http_channel.h"
#include "ocr/system_channel.h"
#include "ocr/text_util.h"

namespace hv {

const OcrChannels& live_ocr_channels() {
    static const OcrChannels channels{
        [](const Frame& f) { return system_ocr(f); },
        [](const Frame& f, std::string_view endpoint) { return http_ocr(f, endpoint); },
        [](const Frame& f) { return external_ocr(f); },
    };
    return channels;
}

const char* channel_name(OcrChannel c) {
    switch (c) {
        case OcrChannel::System: return "system";
        case OcrChannel::Http: return "http";
        case OcrChannel::External: return "external";
    }
    return "";
}

std::array<OcrChannel, 3> channel_order(std::string_view prefer) {
    if (prefer == "http") return {OcrChannel::Http, OcrChannel::System, OcrChannel::External};
    return {OcrChannel::System, OcrChannel::Http, OcrChannel::External};
}

Result<OcrOutcome> ocr_frame(const OcrChannels& ch, const Frame& frame, std::string_view endpoint,
                             std::string_view prefer) {
    std::string failures;
    auto fail = [&](std::string part) {
        if (!failures.empty()) failures += "；";
        failures += part;
    };
    for (OcrChannel c : channel_order(prefer)) {
        const std::string name = channel_name(c);
        // Stands when the channel's function is empty, as calling an empty std::function would
        // throw.
        Result<OcrOutcome> r = Error{"通道未配置"};
        switch (c) {
            case OcrChannel::System:
                if (ch.system) r = ch.system(frame);
                break;
            case OcrChannel::Http:
                if (ch.http) r = ch.http(frame, endpoint);
                break;
            case OcrChannel::External:
                if (ch.external) r = ch.external(frame);
                break;
        }
        if (!r.ok()) {
            fail(name + " 通道不可用：" + r.error_text());
            continue;
        }
        // A picture in which no channel finds text thus ends as an error, not as an empty outcome.
        if (is_blank(r->text)) {
            fail(name + " 通道返回空文本");
            continue;
        }
        return std::move(r).value();
    }
    return Error{failures};
}

uint64_t OcrCache::key(const Frame& f, std::string_view endpoint, std::string_view prefer) {
    // FNV-1a over the request, then the pixels eight bytes at a time (a cheap mix is
    // enough: the cache only has to tell a changed capture from an unchanged one).
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    mix(f.width);
    mix(f.height);
    for (unsigned char c : endpoint) mix(c);
    // No byte reaches 0x100, so it marks where endpoint ends: "ab" with "c" and "a" with "bc" feed
    // different sequences.
    mix(0x100);
    for (unsigned char c : prefer) mix(c);
    const uint8_t* p = f.bgra.data();
    size_t n = f.bgra.size(), i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t v;
        __builtin_memcpy(&v, p + i, 8);
        h ^= v;
        h *= 0x9E3779B97F4A7C15ull;
        // Multiplying carries changes only towards higher bits; the shift brings them back down to
        // lower ones.
        h ^= h >> 29;
    }
    for (; i < n; ++i) mix(p[i]);
    return h;
}

std::optional<OcrOutcome> OcrCache::find(uint64_t key) {
    std::lock_guard l(m_mu);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->first == key) {
            // splice relinks the node without copying it, and puts it furthest from the end where
            // store drops entries.
            m_entries.splice(m_entries.begin(), m_entries, it);
            return m_entries.front().second;
        }
    return std::nullopt;
}

void OcrCache::store(uint64_t key, OcrOutcome outcome) {
    std::lock_guard l(m_mu);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->first == key) {
            m_entries.erase(it);
            break;
        }
    // With the old entry erased, a key occurs once. A capacity of 0 drops the new entry at once.
    m_entries.emplace_front(key, std::move(outcome));
    while (m_entries.size() > m_capacity) m_entries.pop_back();
}

Result<OcrOutcome> OcrCache::get_or_run(const Frame& frame, std::string_view endpoint, std::string_view prefer,
                                        const std::function<Result<OcrOutcome>()>& recognise) {
    uint64_t k = key(frame, endpoint, prefer);
    if (auto hit = find(k)) return *hit;
    // The lock is not held here, so a slow recognition blocks no other lookup; two threads missing
    // the same key both run it, and the later store replaces the earlier.
    Result<OcrOutcome> r = recognise();
    if (r.ok()) store(k, *r);
    return r;
}

}  // namespace hv
