// Device identification texts from what the system reports: the MAC-derived
// identifier ("mac-" + 12 lower-case hex digits) and the description
// "caption|processor|version". Everything here works on text already read
// (file contents, adapter lists); platform/device_facts reads the system.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hv {

// The characters 0-9, A-F, a-f of `text`, in order.
std::string keep_hex_digits(std::string_view text);

// "mac-" + the 12 hex digits of `text` in lower case; nullopt for any other count
// of digits, for twelve zeros and for the broadcast address.
std::optional<std::string> normalize_mac(std::string_view text);

// One network interface as the system lists it.
struct NetAdapter {
    std::string name;     // "eth0"
    std::string address;  // as reported, "00:1a:2b:3c:4d:5e"
    bool physical = false;  // backed by a device (not a bridge, tunnel, veth, loopback)
    bool up = false;        // operational state "up"
};

// The device identifier: the first enabled physical adapter with an accepted
// address, else the first adapter of any kind with one (adapters in name order),
// else "".
std::string pick_device_mac(std::vector<NetAdapter> adapters);

// The system's caption from the text of os-release: PRETTY_NAME, else NAME and
// VERSION, else NAME; "" when none is there.
std::string os_caption_from_os_release(std::string_view os_release);

// The first processor's name from the text of /proc/cpuinfo ("model name",
// or the field other architectures use); "" when none is there.
std::string processor_from_cpuinfo(std::string_view cpuinfo);

// The three fields, each as repaired UTF-8 without surrounding white space,
// joined by "|".
std::string device_description(std::string_view caption, std::string_view processor, std::string_view version);

}  // namespace hv
