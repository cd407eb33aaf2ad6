/*
 * Runs the workspace functions against real temporary folders: listing, creating, choosing the
 * default root, opening, and picking the path for an agent's file. Each test builds its own tree,
 * makes the calls and then checks both the returned path or error text and what is on disk
 * afterwards. The disk checks matter most for refused input, where nothing may appear outside the
 * intended folder. Opening goes through a callback, so no file manager starts. Several expected
 * errors contain the system's own English messages and hold only where the platform words them
 * that way.
 */
#include "lib/workspace.h"
#include "lib/agent_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// mkdtemp replaces the X characters inside `tmpl` and returns a pointer into it, so the result is
// copied into `path` before the string goes away. The destructor passes an error_code so that a
// failed cleanup does not throw.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "hv-ws-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The parent folder must already exist; a stream that cannot open its file reports nothing here.
void touch(const fs::path& p) { std::ofstream(p) << "x"; }

std::vector<std::string> names_of(const std::vector<hv::WorkspaceDir>& dirs) {
    std::vector<std::string> out;
    for (const auto& d : dirs) out.push_back(d.name);
    return out;
}

// Byte order puts "." (0x2E) before "A" (0x41), "a" (0x61) and the multi-byte UTF-8 name. Plain
// files and links are left out, even a link to a folder, while hidden folders are listed.
TEST(WorkspaceList, RealFoldersSortedByBytes) {
    TempDir t;
    for (const char* n : {"b", "A", "a", "中文", ".hidden"}) fs::create_directory(t.path / n);
    touch(t.path / "x.txt");
    fs::create_directory_symlink(t.path / "b", t.path / "link_to_dir");
    fs::create_symlink(t.path / "nowhere", t.path / "dangling");

    auto r = hv::list_workspace_dirs(t.path.string());
    ASSERT_TRUE(r) << r.error_text();
    EXPECT_EQ(names_of(*r), (std::vector<std::string>{".hidden", "A", "a", "b", "中文"}));
    EXPECT_EQ((*r)[1].path, (t.path / "A").string());

    auto empty = hv::list_workspace_dirs((t.path / "A").string());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    // An empty list must become [] and not null, which a default-constructed JSON value would
    // give.
    EXPECT_EQ(hv::to_json_value(*empty), nlohmann::json::array());
}

TEST(WorkspaceList, Failures) {
    TempDir t;
    touch(t.path / "file");
    struct Case {
        const char* name;
        // The NUL row passes a length of 5 so that the NUL and "/etc" are really appended. Without
        // it the literal would add nothing and the root would be the existing temp folder.
        std::string root, want;
    } cases[] = {
        {"missing folder", (t.path / "missing").string(), "读取目录失败: No such file or directory"},
        {"a file", (t.path / "file").string(), "读取目录失败: Not a directory"},
        {"NUL inside", t.path.string() + std::string("\0/etc", 5), "读取目录失败: Invalid argument"},
    };
    for (const auto& c : cases) {
        auto r = hv::list_workspace_dirs(c.root);
        ASSERT_FALSE(r) << c.name;
        EXPECT_EQ(r.error_text(), c.want) << c.name;
    }
    EXPECT_FALSE(fs::exists(t.path / "missing")) << "listing never creates the root";
}

// Names are trimmed first, then checked for being empty, then for forbidden characters, and only
// then tried on disk. That is why "." and ".." pass the character check and fail as folders that
// already exist. The 300-byte name exceeds the usual limit of 255 and returns the system's message
// without a prefix.
TEST(WorkspaceCreate, NamesAndOutcomes) {
    // The root sits one level inside a private folder, so a traversal would land in it.
    TempDir t;
    const fs::path root = t.path / "root";
    fs::create_directories(root);
    touch(root / "taken.txt");
    const std::string forbidden = "名称不能包含 \\ / : * ? \" < > | 等字符";
    struct Case {
        const char* name;
        std::string in;
        std::string want_error;  // "" for success
        std::string want_leaf;   // folder created on success
    } cases[] = {
        {"spaces trimmed", "  报表 2024  ", "", "报表 2024"},
        {"blank", "   ", "工作空间名称不能为空", ""},
        {"empty", "", "工作空间名称不能为空", ""},
        {"slash", "a/b", forbidden, ""},
        {"parent traversal", "../x", forbidden, ""},
        {"backslash traversal", "..\\x", forbidden, ""},
        {"absolute path", "/etc/evil", forbidden, ""},
        {"drive letter", "C:evil", forbidden, ""},
        {"quote", "a\"b", forbidden, ""},
        {"NUL", std::string("ok\0/../../x", 11), forbidden, ""},
        {"control character", "a\tb", forbidden, ""},
        {"dot dot", "..", "同名目录已存在", ""},
        {"dot", " . ", "同名目录已存在", ""},
        {"existing file", "taken.txt", "同名目录已存在", ""},
        {"trailing dots kept", "v1..", "", "v1.."},
        {"over-long", std::string(300, 'n'), "File name too long", ""},
    };
    for (const auto& c : cases) {
        auto r = hv::create_workspace_dir(root.string(), c.in);
        if (c.want_error.empty()) {
            ASSERT_TRUE(r) << c.name << ": " << r.error_text();
            // The returned path is the root joined with the trimmed name, so callers must use it
            // and not the text they passed in.
            EXPECT_EQ(*r, (root / c.want_leaf).string()) << c.name;
            EXPECT_TRUE(fs::is_directory(root / c.want_leaf)) << c.name;
        } else {
            ASSERT_FALSE(r) << c.name;
            EXPECT_EQ(r.error_text(), c.want_error) << c.name;
        }
    }
    // Nothing escaped the root: the only entries are the file and the two folders.
    size_t entries = 0;
    for (auto& e : fs::directory_iterator(root)) (void)e, ++entries;
    EXPECT_EQ(entries, 3u);
    EXPECT_FALSE(fs::exists(root.parent_path() / "x"));

    // An existing folder is an error here, not a success; the default root below behaves the other
    // way round.
    auto again = hv::create_workspace_dir(root.string(), "报表 2024");
    EXPECT_EQ(again.error_text(), "同名目录已存在");
}

TEST(WorkspaceCreate, MissingRootIsCreated) {
    TempDir t;
    auto r = hv::create_workspace_dir((t.path / "r1" / "r2").string(), "w");
    ASSERT_TRUE(r) << r.error_text();
    EXPECT_TRUE(fs::is_directory(t.path / "r1" / "r2" / "w"));
}

// Calling it twice gives the same path, so the folder may already exist. An empty documents path
// and a file in place of the documents folder must both fail.
TEST(WorkspaceRoot, DefaultUnderDocuments) {
    TempDir t;
    auto r = hv::workspace_root_default((t.path / "Documents").string());
    ASSERT_TRUE(r) << r.error_text();
    EXPECT_EQ(*r, (t.path / "Documents" / "衡岫资料").string());
    EXPECT_TRUE(fs::is_directory(*r));
    auto again = hv::workspace_root_default((t.path / "Documents").string());
    EXPECT_EQ(again.value(), *r);

    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // rest of the message open.
    EXPECT_EQ(hv::workspace_root_default("").error_text().rfind("获取文档目录失败: ", 0), 0u);

    touch(t.path / "blocker");
    auto blocked = hv::workspace_root_default((t.path / "blocker").string());
    ASSERT_FALSE(blocked);
    EXPECT_EQ(blocked.error_text(), "Not a directory");
}

// The folder is created before the opener is called, and the opener gets the path unchanged.
TEST(WorkspaceOpen, CreatesThenOpens) {
    TempDir t;
    std::vector<std::string> opened;
    auto opener = [&](const std::string& p) {
        opened.push_back(p);
        return hv::ok_status();
    };
    std::string missing = (t.path / "a" / "b").string();
    ASSERT_TRUE(hv::open_workspace_folder(missing, opener));
    EXPECT_TRUE(fs::is_directory(missing));
    EXPECT_EQ(opened, std::vector<std::string>{missing});

    touch(t.path / "f");
    struct Case {
        const char* name;
        std::string path, want_prefix;
    } cases[] = {
        {"a file", (t.path / "f").string(), "创建目录失败: "},
        {"relative", "rel/dir", "创建目录失败: "},
    };
    // The relative path must be refused and not resolved against the current directory, which the
    // check for "rel" confirms. `opened` stays at one entry, so the opener is not called when
    // creation fails.
    for (const auto& c : cases) {
        auto st = hv::open_workspace_folder(c.path, opener);
        ASSERT_FALSE(st) << c.name;
        EXPECT_EQ(st.error_text().rfind(c.want_prefix, 0), 0u) << c.name << ": " << st.error_text();
    }
    EXPECT_FALSE(fs::exists("rel"));
    EXPECT_EQ(opened.size(), 1u);

    // The folder exists here, so the error can only come from the opener, and its text must
    // survive behind the prefix.
    auto failing = [](const std::string&) { return hv::Status(hv::Error{"No such file or directory"}); };
    EXPECT_EQ(hv::open_workspace_folder(t.path.string(), failing).error_text(), "启动 explorer 失败: No such file or directory");
}

// Where an agent file may be saved inside a workspace: never above the folder the
// name was joined to, never through a link out of it, with the name made plain.
TEST(AgentSaveTarget, StaysInsideTheChosenFolder) {
    TempDir t;
    const fs::path ws = t.path / "ws", outside = t.path / "outside";
    // "sub" really exists, so "sub/../../outside/x" would reach a real folder if the system
    // resolved it; the refusal has to come from the ".." segments themselves.
    fs::create_directories(ws / "sub");
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, ws / "link");
    touch(ws / "file.txt");
    const std::string W = ws.string();
    struct Case {
        const char* name;
        std::string path;
        // Each unwanted character becomes one underscore: seven forbidden ones give seven, and the
        // right-to-left override gives one although it takes three bytes in UTF-8. The name is
        // repaired, whereas a bad folder part is refused.
        std::string want;        // the path written
        std::string want_error;  // or the refusal
    } cases[] = {
        {"plain", W + "/a.xlsx", W + "/a.xlsx", ""},
        {"missing folder is created later", W + "/new/a.txt", W + "/new/a.txt", ""},
        {"parent segments", W + "/../../x", "", "写入失败: target path leaves its folder: " + W + "/../../x"},
        {"parent in the middle", W + "/sub/../../outside/x", "", "写入失败: target path leaves its folder: " + W + "/sub/../../outside/x"},
        {"dot segment", W + "/./a.txt", "", "写入失败: target path leaves its folder: " + W + "/./a.txt"},
        {"symlinked folder", W + "/link/x.txt", "", "写入失败: target folder is a symbolic link: " + W + "/link: " + W + "/link/x.txt"},
        {"file as folder", W + "/file.txt/x", "", "写入失败: target folder is not a folder: " + W + "/file.txt: " + W + "/file.txt/x"},
        {"control characters and newline", W + "/a\nb\x01.txt", W + "/a_b_.txt", ""},
        {"right-to-left override", W + "/report\xE2\x80\xAEtxt.exe", W + "/report_txt.exe", ""},
        {"forbidden characters", W + "/q:*?\"<>|.txt", W + "/q_______.txt", ""},
        {"relative", "a/b.txt", "", "写入失败: target path is not absolute: a/b.txt"},
    };
    for (const Case& c : cases) {
        auto r = hv::agent_save_target(c.path);
        if (c.want_error.empty()) {
            ASSERT_TRUE(r) << c.name << ": " << r.error_text();
            EXPECT_EQ(*r, c.want) << c.name;
        } else {
            ASSERT_FALSE(r) << c.name << ": " << *r;
            EXPECT_EQ(r.error_text(), c.want_error) << c.name;
        }
    }

    // The export cache itself a link: refused, and nothing is written through it.
    const fs::path local = t.path / "local";
    fs::create_directories(local);
    // The link leads to an existing, writable folder, so following it would succeed; the final
    // emptiness check shows that nothing was put there.
    fs::create_directory_symlink(outside, local / "agent_exports");
    auto dir = hv::prepare_agent_exports_dir(local.string());
    ASSERT_FALSE(dir);
    EXPECT_EQ(dir.error_text(), "创建目录失败: agent_exports is a symbolic link: " + (local / "agent_exports").string());
    EXPECT_TRUE(fs::is_empty(outside));
}

}  // namespace
