/*
 * Turns raw system text into a device id and a one-line device description, and checks each step
 * with tables of named rows. Network addresses become "mac-" ids, and the adapter choice builds on
 * the same form. The os-release and cpuinfo readers yield the kind of text that the description
 * joins with bars. The functions get their input as arguments, so the results do not depend on the
 * machine running the tests.
 */
#include "core/device_info.h"

#include <gtest/gtest.h>

namespace {

// Keeps only hex digits, lowers their case and needs exactly twelve. All zeros and all f are
// refused. "N/A" fails because it holds just one hex digit, the A.
TEST(DeviceMac, Normalisation) {
    struct Case {
        const char* name;
        const char* in;
        const char* want;  // nullptr: refused
    } cases[] = {
        {"dashes", "00-1A-2B-3C-4D-5E", "mac-001a2b3c4d5e"},
        {"colons", "00:1A:2B:3C:4D:5E", "mac-001a2b3c4d5e"},
        {"quoted getmac field", "\"00-1A-2B-3C-4D-5E\"", "mac-001a2b3c4d5e"},
        {"bare lower", "001a2b3c4d5e", "mac-001a2b3c4d5e"},
        {"all zeros", "00:00:00:00:00:00", nullptr},
        {"broadcast upper", "FF-FF-FF-FF-FF-FF", nullptr},
        {"broadcast mixed", "ff:FF:fF:Ff:ff:FF", nullptr},
        {"eleven digits", "00:1A:2B:3C:4D:5", nullptr},
        {"thirteen digits", "00:1A:2B:3C:4D:5E:F", nullptr},
        {"disconnected", "N/A", nullptr},
        {"empty", "", nullptr},
        {"other characters dropped", "mac 00.1a.2b.3c.4d.5e!", nullptr},  // the 'a' of "mac" counts: 13 digits
        {"letters beyond f ignored", "zz00-1A-2B-3C-4D-5Ezz", "mac-001a2b3c4d5e"},
    };
    for (const auto& c : cases) {
        auto got = hv::normalize_mac(c.in);
        // A null want marks a refused address, so it must be tested before the comparison reads it
        // as text.
        if (c.want) {
            ASSERT_TRUE(got.has_value()) << c.name;
            EXPECT_EQ(*got, c.want) << c.name;
        } else {
            EXPECT_FALSE(got.has_value()) << c.name << " gave " << got.value_or("");
        }
    }
}

// The flags after the address are physical, then enabled. An adapter with both wins; otherwise the
// first usable address in name order does, so eth0 comes before veth9 although it is down. Listing
// order does not matter, and no usable address gives an empty string.
TEST(DeviceMac, AdapterChoice) {
    using A = hv::NetAdapter;
    struct Case {
        const char* name;
        std::vector<A> in;
        std::string want;
    } cases[] = {
        {"enabled physical preferred", {{"docker0", "02:42:ac:11:00:01", false, true}, {"wlan0", "00:1a:2b:3c:4d:5e", true, true}},
         "mac-001a2b3c4d5e"},
        {"physical down falls back to name order",
         {{"veth9", "aa:bb:cc:dd:ee:ff", false, true}, {"eth0", "00:1a:2b:3c:4d:5e", true, false}},
         "mac-001a2b3c4d5e"},
        {"loopback zeros skipped", {{"lo", "00:00:00:00:00:00", false, true}, {"eth0", "02:42:ac:11:00:02\n", false, true}},
         "mac-0242ac110002"},
        {"first physical by name", {{"enp2s0", "00:00:00:00:00:02", true, true}, {"enp1s0", "00:00:00:00:00:01", true, true}},
         "mac-000000000001"},
        {"nothing usable", {{"lo", "00:00:00:00:00:00", false, true}, {"tun0", "", false, true}}, ""},
        {"no adapters", {}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(hv::pick_device_mac(c.in), c.want) << c.name;
}

// A non-empty PRETTY_NAME wins; otherwise NAME is used, followed by VERSION if present. Quotes,
// backslash escapes and a trailing carriage return are removed.
TEST(DeviceInfo, OsReleaseCaption) {
    struct Case {
        const char* name;
        const char* in;
        const char* want;
    } cases[] = {
        {"pretty name", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION=\"12\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"name and version", "NAME='Fedora Linux'\nVERSION=\"39 (Workstation Edition)\"\n", "Fedora Linux 39 (Workstation Edition)"},
        {"name only, unquoted", "# comment\nNAME=Arch\n", "Arch"},
        {"escapes", "PRETTY_NAME=\"My \\\"Box\\\" \\$1\"\r\n", "My \"Box\" $1"},
        {"empty pretty name falls back", "PRETTY_NAME=\"\"\nNAME=Alpine\n", "Alpine"},
        {"nothing", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(hv::os_caption_from_os_release(c.in), c.want) << c.name;
}

// Keys are case-sensitive: "Processor" names the chip, while "processor" is only an index. The
// first match wins and its trailing spaces are cut.
TEST(DeviceInfo, CpuinfoProcessor) {
    struct Case {
        const char* name;
        const char* in;
        const char* want;
    } cases[] = {
        {"x86 first model name",
         "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz  \n\n"
         "processor\t: 1\nmodel name\t: other\n",
         "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz"},
        {"32-bit ARM", "processor\t: 0\nProcessor\t: ARMv7 Processor rev 4 (v7l)\n", "ARMv7 Processor rev 4 (v7l)"},
        {"lower-case processor is an index", "processor\t: 0\nBogoMIPS\t: 50.00\n", ""},
        {"empty", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(hv::processor_from_cpuinfo(c.in), c.want) << c.name;
}

// Empty parts keep their bars, so the three positions stay fixed. Parts are trimmed, and a broken
// byte becomes U+FFFD.
TEST(DeviceInfo, DescriptionOrderAndShape) {
    EXPECT_EQ(hv::device_description("Debian GNU/Linux 12 (bookworm)", " Intel(R) Xeon(R) \n", "6.1.0-18-amd64\n"),
              "Debian GNU/Linux 12 (bookworm)|Intel(R) Xeon(R)|6.1.0-18-amd64");
    EXPECT_EQ(hv::device_description("", "", ""), "||");
    EXPECT_EQ(hv::device_description("a\xFF", "", ""), "a\xEF\xBF\xBD||");
}

}  // namespace
