/*
 * Checks that open_folder hands its path to the xdg-open found through PATH, and that it reports
 * an error when there is none. The fixture points PATH at a folder holding only a recording
 * script; a test calls open_folder and then polls for the record. PATH belongs to the whole
 * process, so it is saved before the change and restored after each test.
 */
#include "platform/folder_opener.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Puts a stand-in `xdg-open` first on PATH that records its arguments, one a line.
class FolderOpener : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "hv-open-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        record = dir / "args.txt";
        fs::path bin = dir / "bin";
        fs::create_directory(bin);
        // The script writes a .tmp file and renames it, so a record that exists is complete. It
        // calls mv by full path because PATH no longer includes /bin.
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << record.string()
                                        << ".tmp\"\n/bin/mv \"" << record.string() << ".tmp\" \"" << record.string() << "\"\n";
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        const char* old = std::getenv("PATH");
        saved_path = old ? old : "";
        ::setenv("PATH", bin.c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", saved_path.c_str(), 1);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Waits for the stand-in to have written its record (a condition, bounded).
    std::string recorded() {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(record) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // After a timeout the missing file reads as an empty string, so the comparison fails
        // instead of the test hanging.
        std::ifstream in(record);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir, record;
    std::string saved_path;
};

TEST_F(FolderOpener, PassesThePathAsOneArgumentWithoutAShell) {
    // The script prints one line per argument, so a path split at its spaces would show up as
    // several lines.
    std::string path = (dir / "my folder; $(touch pwned) `id` 'q'").string();
    fs::create_directory(path);
    ASSERT_TRUE(hv::platform::open_folder(path));
    EXPECT_EQ(recorded(), path + "\n");
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(FolderOpener, MissingOpenerIsAnError) {
    ::setenv("PATH", (dir / "empty").c_str(), 1);
    // The "empty" folder is never created, so the lookup finds no program.
    auto st = hv::platform::open_folder(dir.string());
    ASSERT_FALSE(st);
    EXPECT_EQ(st.error_text(), "No such file or directory");
}

}  // namespace
