// Where a `window.open` goes, and which file a download or a printout proposes.
#include <gtest/gtest.h>

#include <set>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "shell/browser_rules.h"
#include "shell/launchable.h"

namespace hv::shell {
namespace {

struct PopupCase {
    const char* name;
    const char* url;
    PopupTarget want;
};

class ClassifyPopup : public testing::TestWithParam<PopupCase> {};

TEST_P(ClassifyPopup, Cases) {
    const auto& c = GetParam();
    EXPECT_EQ(classify_popup(c.url), c.want) << c.url;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClassifyPopup,
    testing::Values(PopupCase{"app_page", "hv://app/print?id=3", PopupTarget::App},
                    PopupCase{"app_root", "hv://app", PopupTarget::App},
                    PopupCase{"app_query_only", "hv://app?win=x", PopupTarget::App},
                    PopupCase{"app_upper_case", "HV://APP/index.html", PopupTarget::App},
                    PopupCase{"app_look_alike_host", "hv://app.evil/x", PopupTarget::Refused},
                    PopupCase{"app_with_user", "hv://x@app/x", PopupTarget::Refused},
                    PopupCase{"app_with_port", "hv://app:80/x", PopupTarget::Refused},
                    PopupCase{"other_hv_host", "hv://other/x", PopupTarget::Refused},
                    PopupCase{"https", "https://example.com/a?b#c", PopupTarget::Web},
                    PopupCase{"http_upper", "HTTP://example.com", PopupTarget::Web},
                    PopupCase{"http_no_host", "http:///x", PopupTarget::Refused},
                    PopupCase{"blank", "about:blank", PopupTarget::Refused},
                    PopupCase{"empty", "", PopupTarget::Refused},
                    PopupCase{"script", "javascript:alert(1)", PopupTarget::Refused},
                    PopupCase{"data", "data:text/html,<b>x</b>", PopupTarget::Refused},
                    PopupCase{"blob", "blob:hv://app/1234", PopupTarget::Refused},
                    PopupCase{"file", "file:///etc/passwd", PopupTarget::Refused},
                    PopupCase{"mail", "mailto:a@b.c", PopupTarget::Refused}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
    const char* name;
    std::string in;
    std::string want;
};

class SanitizeFileName : public testing::TestWithParam<NameCase> {};

TEST_P(SanitizeFileName, Cases) {
    const auto& c = GetParam();
    std::string got = sanitize_file_name(c.in);
    EXPECT_EQ(got, c.want) << "in: " << c.in;
    // Linux file systems commonly limit one name to 255 bytes, and size() counts bytes, not
    // characters.
    EXPECT_LE(got.size(), 255u);
}

const std::string kLongStem(300, 'a');
// The leading one-byte letter puts the character boundaries at 1 + 3n, so a cut at 255 falls
// inside a character. Without it, 85 characters would fill 255 bytes exactly and the
// whole-character rule would go untested.
const std::string kLongCjk = [] {
    std::string s = "a";
    for (int i = 0; i < 100; ++i) s += "订";  // 3 bytes each
    return s;
}();

// Both slash and backslash separate folders, and only the last part is kept; if nothing usable
// remains, the name is "download". Each reserved, control or direction character becomes one
// underscore, however many bytes it takes. A long name is cut in the stem so that the extension
// survives: 251 + 4 bytes for ".csv", and 250 + 5 for ".xlsx", where 250 is "a" plus 83 whole
// characters.
INSTANTIATE_TEST_SUITE_P(
    Table, SanitizeFileName,
    testing::Values(NameCase{"plain", "订单导出.csv", "订单导出.csv"},
                    NameCase{"posix_path", "../../etc/passwd", "passwd"},
                    NameCase{"windows_path", "C:\\Users\\x\\report.csv", "report.csv"},
                    NameCase{"control_chars", std::string("a\x01" "b\nc.txt"), "a_b_c.txt"},
                    NameCase{"reserved_chars", "a:b*c?d\"e<f>g|h.csv", "a_b_c_d_e_f_g_h.csv"},
                    NameCase{"hidden", ".bashrc", "bashrc"},
                    NameCase{"only_dots", "..", "download"},
                    NameCase{"trailing_dots_spaces", " report.csv. ", "report.csv"},
                    NameCase{"empty", "", "download"},
                    NameCase{"dir_only", "folder/", "download"},
                    NameCase{"long_keeps_extension", kLongStem + ".csv", std::string(251, 'a') + ".csv"},
                    // "a" and 84 characters make 253 bytes; the 85th would not fit whole.
                    NameCase{"long_utf8_whole_characters", kLongCjk, kLongCjk.substr(0, 253)},
                    NameCase{"long_cjk_keeps_extension", kLongCjk + kLongCjk + ".xlsx", (kLongCjk + kLongCjk).substr(0, 250) + ".xlsx"},
                    // U+202E would show "report_gpj.exe" as "report_exe.jpg".
                    NameCase{"bidi_override", "report_\u202Egpj.exe", "report__gpj.exe"},
                    NameCase{"isolates_and_marks", "a\u2066b\u200Fc\u2028.txt", "a_b_c_.txt"},
                    NameCase{"c1_control", "a\u0085b.txt", "a_b.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UniqueFilePath, SkipsNamesThatExist) {
    // The lookup is passed in, so no disk is touched. Numbering starts at 2: "a.csv" and "a
    // (2).csv" are both taken, which gives "a (3).csv". The number goes before the extension, but
    // the dot that starts ".profile" begins no extension, so there it goes at the end. A folder
    // with a trailing slash must not produce a double one.
    std::set<std::string> taken = {"/d/a.csv", "/d/a (2).csv", "/d/notes", "/d/.profile"};
    auto exists = [&](const std::string& p) { return taken.count(p) > 0; };
    EXPECT_EQ(unique_file_path("/d", "b.csv", exists), "/d/b.csv");
    EXPECT_EQ(unique_file_path("/d/", "a.csv", exists), "/d/a (3).csv");
    EXPECT_EQ(unique_file_path("/d", "notes", exists), "/d/notes (2)");
    EXPECT_EQ(unique_file_path("/d", ".profile", exists), "/d/.profile (2)");
}

TEST(PrintFileName, FromThePageTitle) {
    // ".pdf" is added unless the title already ends in it, in either case. An empty title becomes
    // "print" rather than the "download" used for files, and a title with a slash keeps only its
    // last part. For the 300-letter title the limit includes the extension: 251 letters and ".pdf"
    // make 255 bytes.
    EXPECT_EQ(print_file_name("订单 1001"), "订单 1001.pdf");
    EXPECT_EQ(print_file_name("report.PDF"), "report.PDF");
    EXPECT_EQ(print_file_name(""), "print.pdf");
    EXPECT_EQ(print_file_name("a/b"), "b.pdf");
    EXPECT_EQ(print_file_name(kLongStem).size(), 255u);
}

TEST(ByteSizeText, Units) {
    // A negative size shows as zero. Units step at 1024, so 1023 stays in whole bytes while 1536 /
    // 1024 gives 1.5; the larger units keep one decimal even when it is zero.
    EXPECT_EQ(byte_size_text(-1), "0 B");
    EXPECT_EQ(byte_size_text(1023), "1023 B");
    EXPECT_EQ(byte_size_text(1536), "1.5 KB");
    EXPECT_EQ(byte_size_text(5 * 1024 * 1024), "5.0 MB");
}

}  // namespace
TEST(DefaultProgram, DocumentsAndFoldersOpenProgramsDoNot) {
    struct Case {
        const char* name;
        // A folder opens whatever its name ends in, as "工具.app" shows. For a file, either the
        // executable flag or a program extension is enough to refuse it. Extensions match in
        // either case, and a trailing space or dot does not hide them, so "run.sh " and
        // "x.appimage." are refused.
        bool is_dir, executable, want;
    } cases[] = {
        {"报表.xlsx", false, false, true},   {"photo.PNG", false, false, true}, {"sh", false, true, false},
        {"app.desktop", false, false, false}, {"setup.EXE", false, false, false}, {"run.sh ", false, false, false},
        {"x.appimage.", false, false, false}, {"工具.app", true, false, true},   {"notes", false, false, true},
    };
    for (const Case& c : cases) EXPECT_EQ(may_open_with_default_program(c.name, c.is_dir, c.executable), c.want) << c.name;
}

// Judged by the desktop's type database, whatever the extension says: a Java
// launcher, a script named as text, an installer package. Documents open.
TEST(ProgramFile, TheDesktopsTypeDatabaseDecides) {
    // The files have to exist on disk because the content counts as well as the name: "notes.txt"
    // holds the same script as "run.sh" and is a program, while "readme.txt" holds plain words and
    // is not.
    char tmpl[] = "/tmp/hv-launch-XXXXXX";
    const std::filesystem::path dir = mkdtemp(tmpl);
    struct Case {
        const char* name;
        // A std::string can hold zero bytes, but building one from a plain literal stops at the
        // first, so "setup.exe" passes its length of 5. The AppImage literal is split after \x7f
        // because the E that follows would otherwise be read as another hex digit.
        std::string content;
        bool program;
    } cases[] = {
        {"start.jnlp", "<?xml version=\"1.0\"?><jnlp spec=\"1.0+\"><application-desc/></jnlp>\n", true},
        {"app.desktop", "[Desktop Entry]\nType=Application\nExec=/bin/sh\n", true},
        {"run.sh", "#!/bin/sh\necho ran\n", true},
        {"notes.txt", "#!/bin/sh\necho ran\n", true},
        {"tool.py", "print('x')\n", true},
        {"setup.exe", std::string("MZ\x90\x00\x03", 5), true},
        {"setup.msi", "\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", true},
        {"pkg.deb", "!<arch>\ndebian-binary   ", true},
        {"tool.AppImage", "\x7f" "ELF\x02\x01\x01", true},
        {"lib.jar", "PK\x03\x04", true},
        {"report.pdf", "%PDF-1.4\n", false},
        {"photo.png", "\x89PNG\r\n\x1a\n", false},
        {"订单.csv", "a,b\n1,2\n", false},
        {"readme.txt", "plain words\n", false},
        {"noext", "plain words\n", false},
    };
    for (const Case& c : cases) {
        const std::filesystem::path f = dir / c.name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is examined. A file created this way has no executable bit, so the
        // verdict cannot come from its permissions.
        std::ofstream(f, std::ios::binary) << c.content;
        // EXPECT rather than ASSERT lets the remaining cases run after a mismatch and still
        // reaches the cleanup below.
        EXPECT_EQ(isProgramFile(QString::fromStdString(f.string())), c.program) << c.name;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace hv::shell
