/*
 * Turns raw system text into the device's identifier and description, without reading anything
 * from the system itself. Adapter addresses are reduced to hex digits, checked and given a prefix,
 * and the adapter choice tries them in turn until one passes. The caption and processor lookups
 * split their text into lines and return the first non-empty value in order of preference. Missing
 * data gives an empty string or nullopt, never an exception of its own.
 */
#include "core/device_info.h"

#include <algorithm>
#include <array>
#include <map>

#include "core/text.h"

namespace hv {
namespace {

// An os-release value: shell-like quoting with single or double quotes, and the
// backslash escapes the format allows.
std::string unquote(std::string_view v) {
    v = trim_unicode_space(v);
    std::string out;
    char quote = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        char c = v[i];
        // The other kind of quote is plain text inside a quoted part, so "it's" in double quotes
        // keeps its apostrophe.
        if (quote == 0 && (c == '"' || c == '\'')) {
            quote = c;
        } else if (c == quote) {
            // A quote that is never closed is no error: the rest of the value is taken as it
            // stands.
            quote = 0;
        } else if (c == '\\' && quote != '\'' && i + 1 < v.size()) {
            // `"a\"b"` gives a"b. Inside single quotes, or as the last character, a backslash is
            // kept.
            out.push_back(v[++i]);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::string keep_hex_digits(std::string_view text) {
    std::string out;
    for (char c : text)
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) out.push_back(c);
    return out;
}

std::optional<std::string> normalize_mac(std::string_view text) {
    std::string hex = keep_hex_digits(text);
    if (hex.size() != 12) return std::nullopt;
    for (char& c : hex)
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    // Lowering the case first lets one comparison catch the broadcast address in either spelling.
    if (hex == "000000000000" || hex == "ffffffffffff") return std::nullopt;
    return "mac-" + hex;
}

std::string pick_device_mac(std::vector<NetAdapter> adapters) {
    // Sorting makes the choice independent of the order the system lists adapters in. Names
    // compare byte by byte, so "eth10" comes before "eth2".
    std::stable_sort(adapters.begin(), adapters.end(), [](const NetAdapter& a, const NetAdapter& b) { return a.name < b.name; });
    for (const auto& a : adapters)
        if (a.physical && a.up)
            if (auto m = normalize_mac(trim_unicode_space(a.address))) return *m;
    // Reached only when no enabled physical adapter had an acceptable address; a refused address
    // just moves the search on.
    for (const auto& a : adapters)
        if (auto m = normalize_mac(trim_unicode_space(a.address))) return *m;
    return "";
}

std::string os_caption_from_os_release(std::string_view os_release) {
    std::map<std::string, std::string, std::less<>> kv;
    for (std::string_view line : split_lines(os_release)) {
        line = trim_unicode_space(line);
        if (line.empty() || line.front() == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        // `emplace` keeps the first value when a key repeats.
        kv.emplace(std::string(line.substr(0, eq)), unquote(line.substr(eq + 1)));
    }
    auto get = [&](std::string_view k) -> std::string {
        auto it = kv.find(k);
        return it == kv.end() ? std::string() : std::string(trim_unicode_space(it->second));
    };
    if (std::string p = get("PRETTY_NAME"); !p.empty()) return p;
    std::string name = get("NAME"), version = get("VERSION");
    if (!name.empty() && !version.empty()) return name + " " + version;
    // Without NAME this is empty, even if VERSION was given.
    return name;
}

std::string processor_from_cpuinfo(std::string_view cpuinfo) {
    // x86 first; then 32-bit ARM, MIPS, PowerPC.
    static constexpr std::array<std::string_view, 4> keys{"model name", "Processor", "cpu model", "cpu"};
    std::vector<std::string_view> lines = split_lines(cpuinfo);
    // Keys are the outer loop, so a preferred key wins even if a lesser one stands earlier in the
    // text.
    for (std::string_view want : keys) {
        for (std::string_view line : lines) {
            size_t colon = line.find(':');
            if (colon == std::string_view::npos) continue;
            // The whole key must match, so "cpu" does not pick up a line such as "cpu family".
            if (trim_unicode_space(line.substr(0, colon)) != want) continue;
            std::string_view v = trim_unicode_space(line.substr(colon + 1));
            if (!v.empty()) return std::string(v);
        }
    }
    return "";
}

std::string device_description(std::string_view caption, std::string_view processor, std::string_view version) {
    // An empty field still keeps its bar: an empty caption gives "|processor|version".
    auto field = [](std::string_view s) { return std::string(trim_unicode_space(repair_utf8(s))); };
    return field(caption) + "|" + field(processor) + "|" + field(version);
}

}  // namespace hv
