/*
 * Checks how the device MAC and the device info text are derived, with a throwaway directory tree
 * standing in for the system's own files. The first two tests fill a FakeSystem with adapters or
 * files and pass its sources() to the functions, so the host has no influence on the answers. The
 * last test calls the same functions without sources and can check only the shape of the result.
 */
#include "platform/device_facts.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace {

struct FakeSystem {
    fs::path root;
    FakeSystem() {
        // mkdtemp overwrites the X's in place, so it needs a writable string rather than a
        // literal.
        std::string tmpl = (fs::temp_directory_path() / "hv-dev-XXXXXX").string();
        root = mkdtemp(tmpl.data());
        fs::create_directories(root / "net");
    }
    ~FakeSystem() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void adapter(const std::string& name, const std::string& address, bool physical, const std::string& state) {
        fs::path d = root / "net" / name;
        fs::create_directories(d);
        std::ofstream(d / "address") << address << "\n";
        std::ofstream(d / "operstate") << state << "\n";
        // The "device" entry is what marks an adapter as hardware, as in sysfs; an empty folder is
        // enough here.
        if (physical) fs::create_directory(d / "device");
    }
    void file(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }
    hv::platform::DeviceFactSources sources() const {
        hv::platform::DeviceFactSources s;
        s.sys_class_net = (root / "net").string();
        s.os_release = (root / "os-release").string();
        s.os_release_fallback = (root / "usr-os-release").string();
        s.cpuinfo = (root / "cpuinfo").string();
        s.kernel_release = "6.1.0-18-amd64";
        return s;
    }
};

TEST(DeviceFacts, MacFromAdapterFolders) {
    FakeSystem sys;
    sys.adapter("lo", "00:00:00:00:00:00", false, "unknown");
    // docker0 is up and has a non-zero address, so only the absent "device" entry tells it from
    // eth0.
    sys.adapter("docker0", "02:42:ac:11:00:01", false, "up");
    sys.adapter("eth0", "00:1A:2B:3C:4D:5E", true, "up");
    EXPECT_EQ(hv::platform::device_mac(sys.sources()), "mac-001a2b3c4d5e");

    FakeSystem none;
    none.adapter("lo", "00:00:00:00:00:00", false, "unknown");
    EXPECT_EQ(hv::platform::device_mac(none.sources()), "");
    auto missing = none.sources();
    missing.sys_class_net = (none.root / "absent").string();
    EXPECT_EQ(hv::platform::device_mac(missing), "");
}

TEST(DeviceFacts, InfoFromFilesInOrder) {
    FakeSystem sys;
    // No "os-release" is written, so the system name has to come from the fallback path.
    sys.file("usr-os-release", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
    sys.file("cpuinfo", "processor\t: 0\nmodel name\t: AMD Ryzen 7 5800X 8-Core Processor\n");
    EXPECT_EQ(hv::platform::device_info(sys.sources()),
              "Debian GNU/Linux 12 (bookworm)|AMD Ryzen 7 5800X 8-Core Processor|6.1.0-18-amd64");

    FakeSystem empty;
    auto s = empty.sources();
    // A blank release counts as empty, yet both separators stay, so the text still splits into
    // three fields.
    s.kernel_release = " ";
    EXPECT_EQ(hv::platform::device_info(s), "||");
}

TEST(DeviceFacts, RealSystemAnswersShape) {
    std::string mac = hv::platform::device_mac();
    EXPECT_TRUE(mac.empty() || std::regex_match(mac, std::regex("mac-[0-9a-f]{12}"))) << mac;
    std::string info = hv::platform::device_info();
    EXPECT_EQ(std::count(info.begin(), info.end(), '|'), 2) << info;
    EXPECT_NE(info.substr(info.rfind('|') + 1), "") << "the kernel release is always known: " << info;
}

}  // namespace
