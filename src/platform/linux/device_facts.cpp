/*
 * Gathers facts about a Linux machine: a network adapter address out of sysfs, and a description
 * built from the OS release text, CPU info and kernel release. Both entry points take their paths
 * from a DeviceFactSources and keep no state between calls. Neither reports an error: an
 * unreadable file counts as an empty string, and the helpers declared elsewhere pick and word the
 * result from what is left.
 */
#include "platform/device_facts.h"

#include <sys/utsname.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/device_info.h"

namespace hv::platform {
namespace fs = std::filesystem;

namespace {

// The file's text, "" when it cannot be read. Reads at most `limit` bytes:
// /proc and /sys files report no size.
std::string read_text(const fs::path& p, size_t limit = 1 << 20) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return "";
    std::string out;
    char buf[4096];
    while (out.size() < limit && in.read(buf, sizeof buf).gcount() > 0) out.append(buf, static_cast<size_t>(in.gcount()));
    return out;
}

// Without a newline, find gives npos and the whole text is kept. "up\n" becomes "up", as the
// operstate comparison needs.
std::string first_line(const std::string& s) { return s.substr(0, s.find('\n')); }

}  // namespace

std::string device_mac(const DeviceFactSources& src) {
    std::vector<NetAdapter> adapters;
    std::error_code ec;
    for (fs::directory_iterator it(src.sys_class_net, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& dir = it->path();
        NetAdapter a;
        a.name = dir.filename().string();
        a.address = first_line(read_text(dir / "address", 256));
        std::error_code dec;
        // Virtual adapters such as lo have no device entry.
        a.physical = fs::exists(dir / "device", dec);
        a.up = first_line(read_text(dir / "operstate", 64)) == "up";
        adapters.push_back(std::move(a));
    }
    return pick_device_mac(std::move(adapters));
}

std::string device_info(const DeviceFactSources& src) {
    std::string os = read_text(src.os_release);
    if (os.empty()) os = read_text(src.os_release_fallback);
    std::string release = src.kernel_release;
    if (release.empty()) {
        struct utsname u {};
        if (::uname(&u) == 0) release = u.release;
    }
    return device_description(os_caption_from_os_release(os), processor_from_cpuinfo(read_text(src.cpuinfo)), release);
}

}  // namespace hv::platform
