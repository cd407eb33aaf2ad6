// Device facts read from the running system: the identifier of a network
// adapter's MAC address and the description "caption|processor|version".
//
// On Linux: the adapters of /sys/class/net (physical when they have a device
// behind them, enabled when their operational state is "up"), the caption from
// /etc/os-release (or /usr/lib/os-release), the processor from /proc/cpuinfo and
// the version from the kernel release (uname). Nothing fails: a missing source
// gives an empty value.
#pragma once

#include <string>

namespace hv::platform {

// Where the facts are read; tests point these at a tree of their own.
struct DeviceFactSources {
    std::string sys_class_net = "/sys/class/net";
    std::string os_release = "/etc/os-release";
    std::string os_release_fallback = "/usr/lib/os-release";
    std::string cpuinfo = "/proc/cpuinfo";
    std::string kernel_release;  // "" reads uname
};

// "mac-" + 12 lower-case hex digits, or "".
std::string device_mac(const DeviceFactSources& src = {});

// The OS caption, processor name and OS version joined by "|".
std::string device_info(const DeviceFactSources& src = {});

}  // namespace hv::platform
