// The rules that keep page script from reaching past its window: which labels a
// page may give a new window, where a failed main frame goes back to, how much of
// a page's text a native box shows, where an agent file may be written and what a
// workspace root may be.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "lib/agent_files.h"
#include "lib/app_config.h"
#include "lib/facility_args.h"
#include "lib/file_choices.h"
#include "lib/navigation_guard.h"
#include "lib/workspace.h"

namespace hv {
namespace {
namespace fs = std::filesystem;

// The tests feed tables of inputs to one rule at a time and compare the verdict, often with the
// exact error text. Most of them only judge strings. The SavePlaces tests also need a home folder
// on disk, because a save target is judged by what already lies at its path. There a path passes
// two steps: it is first turned into a target, and that target is then compared with the permitted
// places.
TEST(PageWindowLabel, GrantedLabelsOnlyAsTheProgramNamesThem) {
    const auto grants = default_grants();
    struct Case {
        const char* label;
        bool allowed;
    } cases[] = {
        {"behalf_order", true}, {"wx_mask", true},       {"wx_capshoot", true}, {"diy_editor", true},
        {"anything", true},     {"behalf_evil", false},  {"behalf", false},     {"behalf_order2", false},
        {"main", false},        {"wx_pick", false},
    };
    // A shared beginning is not enough for a page: `behalf_order` passes, while `behalf_order2`
    // and `behalf_evil` are refused.
    for (const Case& c : cases) {
        Status st = check_page_window_label(grants, c.label);
        EXPECT_EQ(st.ok(), c.allowed) << c.label;
        if (!c.allowed) EXPECT_EQ(st.error_text(), std::string("window label `") + c.label + "` is reserved for the program's own windows");
    }
    // The program's own "behalf_order…" windows keep the grant.
    EXPECT_TRUE(grant_allows(grants, "behalf_order_x", "window.show"));
}

// Repeated failures step back one place at a time: the last page shown, then the entry page, then
// an empty string for giving up. A completed load resets the steps but keeps the last page shown,
// which is why the final call returns the workbench again.
TEST(PageReturn, BackToTheLastPageThenTheEntryThenGivesUp) {
    EXPECT_TRUE(is_bridge_path("/.hv/answer/0123"));
    EXPECT_TRUE(is_bridge_path("/.hv/"));
    EXPECT_TRUE(is_bridge_path("/.hv"));
    // The prefix counts only as a whole path segment, so `/.hvx/a` does not match although it
    // begins with the same characters.
    EXPECT_FALSE(is_bridge_path("/.hvx/a"));
    EXPECT_FALSE(is_bridge_path("/index.html"));

    PageReturn r("hv://app/index.html");
    EXPECT_EQ(r.after_failure(), "hv://app/index.html") << "nothing shown yet";
    r.loaded();
    r.showed("hv://app/workbench?x=1");
    EXPECT_EQ(r.after_failure(), "hv://app/workbench?x=1");
    EXPECT_EQ(r.after_failure(), "hv://app/index.html") << "the last page failed too";
    EXPECT_EQ(r.after_failure(), "") << "even the entry page fails: left alone";
    r.loaded();
    EXPECT_EQ(r.after_failure(), "hv://app/workbench?x=1") << "a completed load starts afresh";
}

TEST(ShownText, CutOnWholeCharacters) {
    EXPECT_EQ(facility::clip_shown_text("abc", 3), "abc");
    EXPECT_EQ(facility::clip_shown_text("abcd", 3), "abc…");
    // The limit counts characters, not bytes. These take three bytes each in UTF-8, so a cut after
    // two bytes would split the first one.
    EXPECT_EQ(facility::clip_shown_text("订单导出", 2), "订单…");
    EXPECT_EQ(facility::clip_shown_text("", 0), "");
    const std::string huge(10'000'000, 'x');
    // An x is one byte and the ellipsis is three, hence the limit plus 3 in size().
    EXPECT_EQ(facility::clip_shown_text(huge, facility::kMaxShownTitleChars).size(), facility::kMaxShownTitleChars + 3);
}

TEST(DialogMessageArgs, KindAndButtonsAreOneOfTheirWords) {
    struct Case {
        nlohmann::json args;
        const char* error;  // nullptr: read
    } cases[] = {
        {{{"message", "m"}}, nullptr},
        {{{"message", "m"}, {"kind", "warning"}, {"buttons", "okcancel"}}, nullptr},
        {{{"message", "m"}, {"kind", "evil"}},
         "invalid args `kind` for command `dialog.message`: unknown variant `evil`, expected one of `info`, `warning`, `error`"},
        {{{"message", "m"}, {"buttons", "yes"}},
         "invalid args `buttons` for command `dialog.message`: unknown variant `yes`, expected one of `ok`, `okcancel`"},
        {{{"message", "m"}, {"kind", 3}}, "invalid args `kind` for command `dialog.message`: invalid type: integer `3`, expected a string"},
    };
    for (const Case& c : cases) {
        // A bad argument does not show in the returned struct. The reader keeps the error, so it
        // has to be asked before the values are used.
        ArgReader r("dialog.message", c.args);
        facility::MessageArgs a = facility::MessageArgs::read(r);
        EXPECT_EQ(r.failed(), c.error != nullptr) << c.args.dump();
        // Without a `buttons` argument, value() yields an empty string, so the expected ok_cancel
        // is false.
        if (c.error) EXPECT_EQ(r.error(), c.error);
        else EXPECT_EQ(a.ok_cancel, c.args.value("buttons", "") == "okcancel");
    }
    // Texts that are too long are clipped while they are read and are not an error. The 3 extra
    // bytes are again the ellipsis.
    const nlohmann::json long_texts = {{"message", std::string(100000, 'm')}, {"title", std::string(100000, 't')}};
    ArgReader r("dialog.message", long_texts);
    facility::MessageArgs a = facility::MessageArgs::read(r);
    EXPECT_EQ(a.title->size(), facility::kMaxShownTitleChars + 3);
    EXPECT_EQ(a.message.size(), facility::kMaxShownTextChars + 3);
}

TEST(WorkspaceRoot, AbsoluteAndNotTheDiskRoot) {
    struct Case {
        const char* root;
        const char* error;
    } cases[] = {
        {"/home/u/Documents/衡岫资料", nullptr},
        {"", "工作空间根目录必须是绝对路径: "},
        {"x", "工作空间根目录必须是绝对路径: x"},
        {"-1", "工作空间根目录必须是绝对路径: -1"},
        {"./a", "工作空间根目录必须是绝对路径: ./a"},
        {"/", "工作空间根目录不能是磁盘根目录: /"},
        {"//", "工作空间根目录不能是磁盘根目录: //"},
        {"/tmp/..", "工作空间根目录不能是磁盘根目录: /tmp/.."},
    };
    // The disk root is recognised after the path is resolved, so `/tmp/..` and `//` count as `/`.
    // The message still quotes the text as it was given.
    for (const Case& c : cases) {
        Status st = check_workspace_root(c.root);
        EXPECT_EQ(st.ok(), c.error == nullptr) << c.root;
        if (c.error) EXPECT_EQ(st.error_text(), c.error);
    }
}

class SavePlaces : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X's, so this must be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/hv-places-XXXXXX";
        dir = mkdtemp(tmpl);
        fs::create_directories(dir / "home/Documents/衡岫资料/周报");
        fs::create_directories(dir / "home/Downloads");
        // This folder exists so that a refusal below it comes from the place and not from a
        // missing directory.
        fs::create_directories(dir / "home/.config/autostart");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(SavePlaces, InsideTheUsersPlacesOrWhatTheUserChose) {
    const std::string home = (dir / "home").string();
    AgentSavePlaces places;
    places.roots = {home + "/Documents/衡岫资料", home + "/Downloads"};
    FileChoices choices;
    choices.remember_saved_file("main", home + "/Desktop/报表.xlsx");
    // The callback holds choices by reference and runs inside the check, so choices must live as
    // long as places is used. The Desktop is not among the roots; its one file passes only through
    // this callback.
    places.chosen = [&](const std::string& p) { return choices.is_saved_file("main", p); };
    struct Case {
        std::string path;
        bool allowed;
    } cases[] = {
        {home + "/Documents/衡岫资料/周报/a.xlsx", true},
        {home + "/Documents/衡岫资料/新建/a.xlsx", true},  // folders below are made by the save
        {home + "/Downloads/a.pdf", true},
        {home + "/Desktop/报表.xlsx", true},
        {home + "//Desktop/报表.xlsx", true},
        {home + "/Desktop/other.xlsx", false},
        {home + "/.config/autostart/x.desktop", false},
        {home + "/Documents/衡岫资料", false},
        {home + "/Documents/衡岫资料x/a.txt", false},
        {home + "/Downloads/../.bashrc", false},
        {"/etc/cron.d/x", false},
    };
    // A root permits what lies below it, not the root itself nor a sibling that merely begins with
    // the same name. `Downloads/../.bashrc` starts under a root but leaves it, and is refused.
    for (const Case& c : cases) {
        Result<std::string> target = agent_save_target(c.path);
        // The place is checked only when there is a target, since a failed result has no value to
        // read.
        bool ok = target.ok() && check_agent_save_place(c.path, target.value(), places).ok();
        EXPECT_EQ(ok, c.allowed) << c.path << ": " << (target.ok() ? check_agent_save_place(c.path, target.value(), places).error_text() : target.error_text());
    }
    // Chosen in another window is not chosen here.
    EXPECT_FALSE(choices.is_saved_file("popup_1", home + "/Desktop/报表.xlsx"));
}

TEST_F(SavePlaces, DevicesAndPipesAreNoTargets) {
    EXPECT_EQ(agent_save_target("/dev/null").error_text(), "写入失败: the target is not a regular file: /dev/null");
    fs::create_directory(dir / "home/Downloads/folder");
    EXPECT_FALSE(agent_save_target((dir / "home/Downloads/folder").string()).ok());
    // The link points at a name that was never created. It still passes, because only the link
    // itself would be replaced.
    fs::create_symlink(dir / "elsewhere", dir / "home/Downloads/link.txt");
    EXPECT_TRUE(agent_save_target((dir / "home/Downloads/link.txt").string()).ok()) << "a link is replaced, not followed";
}

TEST(StoredWorkspaceRoot, OnlyAPlainFolderOfTheUser) {
    struct Case {
        const char* path;
        bool plain;
    } cases[] = {
        {"/home/u/Documents/衡岫资料", true}, {"/home/u/work", true},      {"/media/u/disk/资料", true},
        {"/mnt/data/ws", true},              {"/home/u", false},           {"/home/u/", false},
        {"/home/u/.config", false},          {"/home/u/.config/autostart", false},
        {"/home/u/work/../.ssh", false},     {"/etc", false},              {"/", false},
        {"relative", false},                 {"", false},                  {"/media", false},
    };
    // The home folder itself is refused with or without a trailing slash, as are hidden folders in
    // it and a path that climbs out through `..`. Folders on other disks pass below /media and
    // /mnt, but /media alone does not.
    for (const Case& c : cases) EXPECT_EQ(is_plain_user_folder(c.path, "/home/u"), c.plain) << c.path;
}

}  // namespace
}  // namespace hv
