/*
 * Runs the checks a download passes through: the suggested name is made plain, the save path is
 * accepted or refused, the fetch runs, and its failure is worded by stage. The fetcher is passed
 * in as a callable, so lambdas stand in for the network and the tests see what they were called
 * with. Refusals come before the fetch. The exports folder test is the one that creates folders,
 * under a fresh temporary directory that it removes at the end.
 */
#include "lib/agent_files.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

namespace fs = std::filesystem;
using hv::platform::DownloadFailure;
using hv::platform::DownloadReport;
using hv::platform::DownloadStage;

namespace {

// Forbidden and control characters become underscores, dots and spaces are stripped from both ends
// in whatever mix they come, and a device name gets an underscore in front. So "../x" loses its
// dots and its slash turns into "_x". A name with nothing left becomes export.bin, but a lone NUL
// is replaced rather than dropped and gives "_".
TEST(AgentFileName, HostileNamesBecomePlain) {
    struct Case {
        const char* name;
        // Held as std::string so a row can carry a NUL by giving its length: "a\0b\x1f.txt" is 8
        // bytes, while a C string would end after the "a".
        std::string in, want;
    } cases[] = {
        {"forbidden characters", "report:2024?.xlsx", "report_2024_.xlsx"},
        {"only dots", "...", "export.bin"},
        {"empty", "", "export.bin"},
        {"dot", ".", "export.bin"},
        {"dot dot", "..", "export.bin"},
        {"spaces and dots around", " .hidden. ", "hidden"},
        {"dots then spaces then dots", ". a . ", "a"},
        {"parent traversal", "../x", "_x"},
        {"backslash traversal", "..\\x", "_x"},
        {"absolute path", "/etc/passwd", "_etc_passwd"},
        {"drive letter", "C:\\Windows\\win.ini", "C__Windows_win.ini"},
        {"device name", "CON", "_CON"},
        {"device name with extension", "lpt1.txt", "_lpt1.txt"},
        {"device-like longer name", "console.log", "console.log"},
        {"trailing dots", "notes.txt...", "notes.txt"},
        {"NUL and control characters", std::string("a\0b\x1f.txt", 8), "a_b_.txt"},
        {"only a NUL", std::string("\0", 1), "_"},
        {"Chinese kept", "报表 2024.xlsx", "报表 2024.xlsx"},
    };
    for (const auto& c : cases) EXPECT_EQ(hv::plain_agent_file_name(c.in), c.want) << c.name;
}

TEST(AgentFileName, OverLongKeepsExtensionAndCharacters) {
    std::string stem;
    for (int i = 0; i < 120; ++i) stem += "报";  // 360 bytes
    std::string got = hv::plain_agent_file_name(stem + ".xlsx");
    EXPECT_LE(got.size(), hv::kMaxFileNameBytes);
    // Stops the test here on a shorter result, because size() - 5 below would wrap around and
    // substr would throw.
    ASSERT_GE(got.size(), 5u);
    EXPECT_EQ(got.substr(got.size() - 5), ".xlsx");
    // The character is 3 bytes in UTF-8, so what precedes the extension must be a multiple of 3.
    // Within 255 bytes, ".xlsx" leaves 250, which holds at most 83 characters, or 249 bytes.
    EXPECT_EQ((got.size() - 5) % 3, 0u) << "cut inside a character";

    std::string plain = hv::plain_agent_file_name(std::string(400, 'a'));
    EXPECT_EQ(plain, std::string(255, 'a'));
}

// A save path must be absolute, end in a real file name and hold no NUL. The NUL row is 12 bytes
// long; read as a C string it would look like the acceptable "/tmp/a".
TEST(AgentSavePath, Checks) {
    struct Case {
        const char* name;
        std::string in;
        bool ok;
    } cases[] = {
        {"absolute file", "/home/u/文档/a.txt", true},
        {"empty", "", false},
        {"relative", "a/b.txt", false},
        {"folder with trailing slash", "/home/u/", false},
        {"ends with dot dot", "/home/u/..", false},
        {"ends with dot", "/home/u/.", false},
        {"root", "/", false},
        {"NUL", std::string("/tmp/a\0/../b", 12), false},
    };
    for (const auto& c : cases) {
        auto st = hv::check_agent_save_path(c.in);
        EXPECT_EQ(st.ok(), c.ok) << c.name;
        if (!c.ok) {
            // rfind with start position 0 can match at the very beginning alone, which makes this
            // a prefix test; the reason after the prefix is left open.
            EXPECT_EQ(st.error_text().rfind("写入失败: ", 0), 0u) << c.name;
        }
    }
}

TEST(AgentDownload, FailuresAreWordedByStage) {
    struct Case {
        const char* name;
        std::optional<DownloadFailure> failure;
        std::string want;  // "" for success
    } cases[] = {
        {"success", std::nullopt, ""},
        {"request", DownloadFailure{DownloadStage::Request, "The requested URL returned error: 404"},
         "下载失败: The requested URL returned error: 404"},
        {"read", DownloadFailure{DownloadStage::Read, "Transferred a partial file"}, "读取失败: Transferred a partial file"},
        {"folder", DownloadFailure{DownloadStage::CreateDir, "Permission denied"}, "创建目录失败: Permission denied"},
        {"write", DownloadFailure{DownloadStage::Write, "No space left on device"}, "写入失败: No space left on device"},
    };
    for (const auto& c : cases) {
        std::string seen_url, seen_path;
        // Records its arguments and reports the row's outcome without writing a file, so success
        // here rests on the report and not on what is on disk.
        auto fetch = [&](const std::string& u, const std::string& p) {
            seen_url = u;
            seen_path = p;
            DownloadReport r;
            r.failure = c.failure;
            return r;
        };
        auto r = hv::download_agent_file("http://h/f", "/tmp/x/f.txt", fetch);
        EXPECT_EQ(seen_url, "http://h/f") << c.name;
        EXPECT_EQ(seen_path, "/tmp/x/f.txt") << c.name;
        if (c.want.empty()) {
            ASSERT_TRUE(r) << c.name;
            // Success hands back the save path.
            EXPECT_EQ(*r, "/tmp/x/f.txt");
        } else {
            EXPECT_EQ(r.error_text(), c.want) << c.name;
        }
    }
    bool called = false;
    auto never = [&](const std::string&, const std::string&) {
        called = true;
        return DownloadReport{};
    };
    EXPECT_FALSE(hv::download_agent_file("http://h/f", "relative.txt", never));
    EXPECT_FALSE(called) << "a bad target is refused before anything is fetched";
}

TEST(AgentExportsDir, CreatedUnderLocalData) {
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer and not a
    // temporary or a literal.
    std::string tmpl = (fs::temp_directory_path() / "hv-agent-XXXXXX").string();
    fs::path base = mkdtemp(tmpl.data());
    // Neither this folder nor agent_exports inside it exists yet, so both levels have to be
    // created by the call.
    auto r = hv::prepare_agent_exports_dir((base / "com.halvoran.work").string());
    ASSERT_TRUE(r) << r.error_text();
    EXPECT_EQ(*r, (base / "com.halvoran.work" / "agent_exports").string());
    EXPECT_TRUE(fs::is_directory(*r));
    EXPECT_EQ(hv::prepare_agent_exports_dir("").error_text().rfind("取缓存目录失败: ", 0), 0u);
    fs::remove_all(base);
}

}  // namespace
