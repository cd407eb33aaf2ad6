// Upgrade commands: the download (answers at once; outcomes come as events) and the
// installer start (answers only when the installer cannot be started; otherwise
// the program ends).
#include "lib/commands/args.h"
#include "lib/commands/register_all.h"
#include "lib/upgrade.h"
#include "platform/http_download.h"
#include "platform/installer.h"

#ifndef HV_SERVER_HOST_NAME
#define HV_SERVER_HOST_NAME ""  // the local profile
#endif

namespace hv::cmd {
namespace {

struct UpgradeDownloadArgs {
    std::string url, filename;
    static UpgradeDownloadArgs read(ArgReader& r) { return {r.text("url"), r.text("filename")}; }
};

// One for the process: it remembers the completed downloads that may be started.
Upgrader& process_upgrader() {
    static Upgrader u(UpgradeDeps{
        platform::download_to_file,
        [](const std::string& parent) { return platform::make_private_dir(parent, "halvoran-upgrade-"); },
        platform::start_installer,
        std::chrono::milliseconds(500),
        HV_SERVER_HOST_NAME,
    });
    return u;
}

// The upgrade runs a program: only the main window's update page may ask for it.
Status main_window_only(const char* cmd, const CommandContext& ctx) {
    if (ctx.window_label == "main") return ok_status();
    return Error{std::string(cmd) + " not allowed on window " + ctx.window_label};
}

}  // namespace

void register_upgrade(CommandTable& t) {
    t.add("app_upgrade_download", [](const UpgradeDownloadArgs& a, CommandContext& ctx) -> Result<json> {
        if (Status st = main_window_only("app_upgrade_download", ctx); !st.ok()) return st.error();
        if (Status st = process_upgrader().start_download(ctx.app, a.url, a.filename); !st.ok()) return st.error();
        return json(nullptr);
    });
    t.add("app_upgrade_run", [](PathArgs a, CommandContext& ctx, Reply reply) {
        if (Status st = main_window_only("app_upgrade_run", ctx); !st.ok()) return reply(st.error());
        // On success the process ends and the call is never answered.
        if (Status st = process_upgrader().run(ctx.app, a.path); !st.ok()) reply(st.error());
    });
}

}  // namespace hv::cmd
