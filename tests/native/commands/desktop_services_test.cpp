// The desktop-service commands as the page reaches them: bound, decoded, answered.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

#include "lib/commands/register_all.h"
#include "../support/fake_app_host.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Keeps one host, one snapshot and the program's full table over several runs, so a command can
// find what an earlier one left and a test can set the host's directories first.
struct Call {
    hv::test::FakeAppHost app;
    hv::SnapshotState state;
    hv::CommandTable table = hv::cmd::build_command_table();

    // The reply fills a local, so the answer must come before dispatch returns. An unknown name
    // and a later answer both end as "not answered".
    hv::Result<json> run(const std::string& name, const json& args) {
        hv::CommandContext ctx{app, "main", state};
        std::optional<hv::Result<json>> got;
        bool found = table.dispatch(name, args, ctx, [&](hv::Result<json> r) { got = std::move(r); });
        if (!found || !got) return hv::Error{"not answered"};
        return std::move(*got);
    }
};

TEST(DesktopServices, AllBound) {
    Call c;
    for (const char* name : {"credential_set", "credential_get", "credential_delete", "device_mac", "device_info",
                             "ws_list_dirs", "ws_create_dir", "ws_root_default", "agent_file_save", "agent_file_prepare",
                             "open_dir_in_explorer"})
        EXPECT_TRUE(c.table.has(name)) << name;
}

TEST(DesktopServices, AnswersThroughTheTable) {
    // mkdtemp overwrites the six X characters in place, so it needs a writable, terminated buffer,
    // which a string's data() gives.
    std::string tmpl = (fs::temp_directory_path() / "hv-cmd-XXXXXX").string();
    fs::path base = mkdtemp(tmpl.data());
    Call c;
    // Both directories lie under the temporary base, so files written below them go when base is
    // removed at the end.
    c.app.dirs.documents_dir = (base / "Documents").string();
    c.app.dirs.app_local_data_dir = (base / "local" / "com.halvoran.work").string();
    const std::string root = (base / "Documents" / "衡岫资料").string();

    // The rows run in order and share the disk: "list" expects the folder that "create" made. That
    // name was passed with blanks around it and comes back trimmed, its inner blank kept.
    struct Case {
        const char* name;
        std::string cmd;
        json args;
        std::optional<json> want;  // nullopt: an error
        std::string want_error;
    } cases[] = {
        {"default root", "ws_root_default", json::object(), json(root), ""},
        {"create", "ws_create_dir", {{"root", root}, {"name", "  报表 2024  "}}, json(root + "/报表 2024"), ""},
        {"list", "ws_list_dirs", {{"root", root}}, json::array({{{"name", "报表 2024"}, {"path", root + "/报表 2024"}}}), ""},
        {"create without name", "ws_create_dir", {{"root", root}}, std::nullopt, "command ws_create_dir missing required key name"},
        {"credential key too long", "credential_get", {{"key", std::string(65, 'k')}}, std::nullopt, "凭据键不合法"},
        {"credential empty key", "credential_set", {{"key", ""}, {"value", "v"}}, std::nullopt, "凭据键不合法"},
        {"agent file to a non-http URL", "agent_file_prepare", {{"url", "file:///etc/passwd"}, {"name", "../x"}}, std::nullopt,
         "下载失败: only http and https URLs are fetched"},
        {"agent file to a relative path", "agent_file_save", {{"url", "http://127.0.0.1:9/x"}, {"path", "x.txt"}}, std::nullopt,
         "写入失败: target path is not absolute: x.txt"},
    };
    for (const auto& k : cases) {
        auto r = c.run(k.cmd, k.args);
        if (k.want) {
            ASSERT_TRUE(r) << k.name << ": " << r.error_text();
            EXPECT_EQ(r.value(), *k.want) << k.name;
        } else {
            ASSERT_FALSE(r) << k.name;
            EXPECT_EQ(r.error_text(), k.want_error) << k.name;
        }
    }
    // The refused agent_file_prepare row still leaves its export directory. Taken literally from
    // there, its name "../x" would land one level up, so that path is checked to be absent.
    EXPECT_TRUE(fs::is_directory(base / "local" / "com.halvoran.work" / "agent_exports"));
    EXPECT_FALSE(fs::exists(base / "local" / "com.halvoran.work" / "x"));

    // The text depends on the machine, so only its type is compared.
    auto info = c.run("device_info", json::object());
    ASSERT_TRUE(info);
    EXPECT_TRUE(info.value().is_string());
    fs::remove_all(base);
}

}  // namespace
