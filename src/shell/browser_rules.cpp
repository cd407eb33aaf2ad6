/*
 * Decides by text alone where a `window.open` address leads, what name a saved file gets and which
 * names count as programs. Names are built in steps: sanitize_file_name reduces a proposal to one
 * plain name, print_file_name puts the PDF ending on that result, and unique_file_path numbers a
 * finished name until the caller's `exists` test finds it free. No state is kept and the disk is
 * not read here, so calls need no order.
 */
#include "shell/browser_rules.h"

#include "lib/agent_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace hv::shell {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which UTF-8 bytes are where char is signed; hence
    // the unsigned char parameter.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Cuts `s` to at most `max` bytes without splitting a UTF-8 sequence.
std::string_view utf8_prefix(std::string_view s, size_t max) {
    if (s.size() <= max) return s;
    // s[n] is the first byte dropped. While it is a continuation byte the cut lies inside a
    // character, so n steps back to the lead byte: a character at bytes 250 to 252 with max 251
    // ends the prefix at 250.
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
}

}  // namespace

PopupTarget classify_popup(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return PopupTarget::Refused;
    std::string scheme = lower(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);
    // Addresses without an authority, such as "mailto:x" or "about:blank", stop here.
    if (rest.substr(0, 2) != "//") return PopupTarget::Refused;
    rest.remove_prefix(2);
    // Any port or user part stays in `host`, so "app:80" differs from "app".
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (scheme == "http" || scheme == "https") return host.empty() ? PopupTarget::Refused : PopupTarget::Web;
    // Exactly the app's host: no port, no user part, no look-alike ("app.evil").
    if (scheme == "hv" && lower(host) == "app") return PopupTarget::App;
    return PopupTarget::Refused;
}

std::string popup_label(uint64_t n) { return std::string(kPopupLabelPrefix) + std::to_string(n); }

std::string sanitize_file_name(std::string_view suggested, std::string_view fallback, size_t max_bytes) {
    // Only the last path part counts, whichever separator the sender used.
    size_t cut = suggested.find_last_of("/\\");
    if (cut != std::string_view::npos) suggested.remove_prefix(cut + 1);
    // The agent files' rule: controls, bidirectional marks and the characters other
    // desktops refuse become "_", no leading or trailing dots and spaces.
    return plain_file_name(suggested, fallback, max_bytes);
}

std::string unique_file_path(const std::string& dir, const std::string& name,
                             const std::function<bool(const std::string&)>& exists) {
    std::string base = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    std::string first = base + name;
    if (!exists(first)) return first;
    // Only the last extension moves behind the number: "a.tar.gz" becomes "a.tar (2).gz".
    size_t dot = name.rfind('.');
    if (dot == 0) dot = std::string::npos;  // ".profile" has no extension
    std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    for (int i = 2; i < 10000; ++i) {
        std::string p = base + stem + " (" + std::to_string(i) + ")" + ext;
        if (!exists(p)) return p;
    }
    return first;  // the save dialog asks before overwriting
}

std::string print_file_name(std::string_view title) {
    std::string name = sanitize_file_name(title, "print");
    std::string tail = name.size() >= 4 ? lower(name.substr(name.size() - 4)) : std::string();
    if (tail == ".pdf") return name;
    // 251 leaves four bytes of the 255 for ".pdf".
    if (name.size() + 4 > 255) name = std::string(utf8_prefix(name, 251));
    return name + ".pdf";
}

std::string byte_size_text(int64_t bytes) {
    if (bytes < 0) bytes = 0;
    if (bytes < 1024) return std::to_string(bytes) + " B";
    const char* units[] = {"KB", "MB", "GB", "TB"};
    double v = static_cast<double>(bytes);
    int u = -1;
    // At least one division is due, since bytes is 1024 or more: 1536 gives "1.5 KB". TB is the
    // last unit, however large the value.
    do {
        v /= 1024.0;
        ++u;
    } while (v >= 1024.0 && u < 3);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f %s", v, units[u]);
    return buf;
}

bool is_launchable_name(std::string_view file_name) {
    // Extensions the systems run rather than show (the side panel's list).
    static constexpr std::string_view kRun[] = {
        "exe", "com", "bat", "cmd", "msi", "msp", "scr", "pif", "cpl", "ps1", "psm1", "vbs", "vbe", "js", "jse", "wsf",
        "wsh", "hta", "jar", "lnk", "reg", "sh", "bash", "run", "bin", "appimage", "app", "command", "desktop", "deb",
        "rpm", "py", "pl", "rb"};
    // Trailing dots and blanks would hide the extension: "setup.exe. " is judged as "setup.exe".
    std::string_view name = file_name;
    while (!name.empty() && (name.back() == '.' || name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string ext;
    for (char c : name.substr(dot + 1)) ext.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    for (std::string_view r : kRun)
        if (ext == r) return true;
    return false;
}

bool may_open_with_default_program(std::string_view file_name, bool is_dir, bool is_executable_file) {
    // Folders come first because they normally carry the execute bit too.
    if (is_dir) return true;
    return !is_executable_file && !is_launchable_name(file_name);
}

}  // namespace hv::shell
