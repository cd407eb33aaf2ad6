// Desktop services: credentials, device information, workspace folders, agent
// files and opening a folder. Each body is a thin join of the logic in src/lib
// with the system calls in src/platform; all run on the event-loop thread.
#include <filesystem>

#include "lib/agent_files.h"
#include "lib/commands/args.h"
#include "lib/commands/register_all.h"
#include "lib/credentials.h"
#include "lib/file_choices.h"
#include "lib/settings.h"
#include "lib/workspace.h"
#include "platform/credential_store.h"
#include "platform/device_facts.h"
#include "platform/folder_opener.h"
#include "platform/http_download.h"

namespace hv::cmd {
namespace {

// One store per process, set up at the first credential command.
Credentials& credentials() {
    // The static is built on the first call, whichever command or warm-up makes it, and every
    // later call gets the same object. The store is opened through a callback handed to
    // Credentials, not by this function.
    static Credentials c([] { return platform::open_secret_service_store(std::string(kCredentialService)); });
    return c;
}

}  // namespace

// Sits outside the unnamed namespace so that other files can link to it. It uses the same object
// as the credential commands, so what it prepares is what they later use.
void warm_up_credentials() { credentials().warm_up(); }

namespace {

struct CredentialSetArgs {
    std::string key, value;
    static CredentialSetArgs read(ArgReader& r) { return {r.text("key"), r.text("value")}; }
};

struct CredentialKeyArgs {
    std::string key;
    static CredentialKeyArgs read(ArgReader& r) { return {r.text("key")}; }
};

struct RootArgs {
    std::string root;
    static RootArgs read(ArgReader& r) { return {r.text("root")}; }
};

struct CreateDirArgs {
    std::string root, name;
    static CreateDirArgs read(ArgReader& r) { return {r.text("root"), r.text("name")}; }
};

struct AgentFileSaveArgs {
    std::string url, path;
    static AgentFileSaveArgs read(ArgReader& r) { return {r.text("url"), r.text("path")}; }
};

struct AgentFilePrepareArgs {
    std::string url, name;
    static AgentFilePrepareArgs read(ArgReader& r) { return {r.text("url"), r.text("name")}; }
};

// Gives the platform download the plain two-argument form that `download_agent_file` takes as its
// downloader.
platform::DownloadReport fetch(const std::string& url, const std::string& path) {
    return platform::download_to_file(url, path);
}

Result<json> credential_set(const CredentialSetArgs& a, CommandContext&) { return credentials().set(a.key, a.value); }
Result<json> credential_get(const CredentialKeyArgs& a, CommandContext&) { return credentials().get(a.key); }
Result<json> credential_delete(const CredentialKeyArgs& a, CommandContext&) { return credentials().remove(a.key); }

Result<json> device_mac(const NoArgs&, CommandContext&) { return json(platform::device_mac()); }
Result<json> device_info(const NoArgs&, CommandContext&) { return json(platform::device_info()); }

Result<json> ws_root_default(const NoArgs&, CommandContext& ctx) {
    // The documents folder comes from the application's paths, not from the page. On failure the
    // helper's own error is returned, a pattern the other bodies here follow.
    auto r = workspace_root_default(ctx.app.paths().documents_dir);
    if (!r) return r.error();
    return json(*r);
}

Result<json> ws_list_dirs(const RootArgs& a, CommandContext&) {
    auto r = list_workspace_dirs(a.root);
    if (!r) return r.error();
    return to_json_value(*r);
}

Result<json> ws_create_dir(const CreateDirArgs& a, CommandContext&) {
    auto r = create_workspace_dir(a.root, a.name);
    if (!r) return r.error();
    return json(*r);
}

// The workspace roots (the default one, the stored one when it is a plain folder of
// the user's, the folders picked in this window's folder dialog), the Downloads
// folder, and the files picked in this window's save dialog.
AgentSavePlaces agent_save_places(const CommandContext& ctx) {
    const AppPaths& p = ctx.app.paths();
    AgentSavePlaces places;
    // Without this test an empty documents folder would leave just the workspace name, a relative
    // path that depends on the current directory.
    if (!p.documents_dir.empty())
        places.roots.push_back((std::filesystem::path(p.documents_dir) / std::string(kDefaultWorkspaceName)).string());
    if (!p.downloads_dir.empty()) places.roots.push_back(p.downloads_dir);
    const json& system = load_app_state(SettingsPaths{p.program_dir, p.app_data_dir}).system;
    if (system.is_object())
        if (auto it = system.find("ws_root"); it != system.end() && it->is_string()) {
            // The stored root is added only if it is a string and passes `is_plain_user_folder`;
            // otherwise it is skipped silently and the other roots still count.
            const std::string root = it->get<std::string>();
            if (is_plain_user_folder(root, p.home_dir)) places.roots.push_back(root);
        }
    for (const std::string& f : file_choices().folders(ctx.window_label)) places.roots.push_back(f);
    // The label is copied into the callback, so the callback does not depend on `ctx` after this
    // function returns.
    places.chosen = [label = ctx.window_label](const std::string& path) { return file_choices().is_saved_file(label, path); };
    return places;
}

Result<json> agent_file_save(const AgentFileSaveArgs& a, CommandContext& ctx) {
    // Built anew for each save, so folders and files picked since the last one are taken into
    // account. It is passed by pointer and must stay alive until the download call returns.
    const AgentSavePlaces places = agent_save_places(ctx);
    auto r = download_agent_file(a.url, a.path, fetch, &places);
    if (!r) return r.error();
    // The JSON library throws when it serializes a string that is not valid UTF-8, and a file path
    // may hold such bytes, so the text is repaired first.
    return json(repair_utf8(*r));
}

Result<json> agent_file_prepare(const AgentFilePrepareArgs& a, CommandContext& ctx) {
    auto dir = prepare_agent_exports_dir(ctx.app.paths().app_local_data_dir);
    if (!dir) return dir.error();
    // The page supplies only a name, and the directory is chosen here. The name goes through
    // `plain_agent_file_name` before the join, since `operator/` with an absolute right-hand path
    // would discard the directory.
    std::filesystem::path target = std::filesystem::path(*dir) / plain_agent_file_name(a.name);
    // No save places are passed, unlike in `agent_file_save`, because the target was built here
    // rather than taken from the page.
    auto r = download_agent_file(a.url, target.string(), fetch);
    if (!r) return r.error();
    return json(path_text(*r));
}

Result<json> open_dir_in_explorer(const PathArgs& a, CommandContext&) {
    // The opener is passed in as a function, so `open_workspace_folder` decides whether it gets
    // called. Success is answered with null, as there is nothing to return.
    if (Status st = open_workspace_folder(a.path, platform::open_folder); !st) return st.error();
    return json();
}

}  // namespace

// Each `add` takes the args type from the body's first parameter, so changing that parameter
// changes the decoding too. None of these bodies takes a Reply: the table answers with the
// returned value as soon as the body ends, and a slow download therefore holds up the calling
// thread.
void register_desktop_services(CommandTable& t) {
    t.add("credential_set", credential_set);
    t.add("credential_get", credential_get);
    t.add("credential_delete", credential_delete);
    t.add("device_mac", device_mac);
    t.add("device_info", device_info);
    t.add("ws_root_default", ws_root_default);
    t.add("ws_list_dirs", ws_list_dirs);
    t.add("ws_create_dir", ws_create_dir);
    t.add("agent_file_save", agent_file_save);
    t.add("agent_file_prepare", agent_file_prepare);
    t.add("open_dir_in_explorer", open_dir_in_explorer);
}

}  // namespace hv::cmd
