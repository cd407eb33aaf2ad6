// setting_get / setting_set: the pages' two sections of "setting.json".
#include <string>

#include "lib/commands/register_all.h"
#include "lib/settings.h"

namespace hv::cmd {

struct SettingGetArgs {
    std::string section;
    static SettingGetArgs read(ArgReader& r) { return {r.text("section")}; }
};

struct SettingSetArgs {
    std::string section;
    json value;
    static SettingSetArgs read(ArgReader& r) { return {r.text("section"), r.any("value")}; }
};

namespace {

SettingsPaths settings_paths(const CommandContext& ctx) {
    const auto& p = ctx.app.paths();
    return {p.program_dir, p.app_data_dir};
}

// The account section never keeps the login or the remembered name: those live
// in the credential store.
json without_private_account_keys(json v) {
    // Erasing by key throws on a JSON value that is not an object, so other kinds pass through
    // unchanged. A key that is absent is no error.
    if (v.is_object()) {
        v.erase("user_info");
        v.erase("remember_account");
    }
    return v;
}

}  // namespace

// The settings are loaded anew on each call. An unknown section answers null here, while
// setting_set refuses it with an error.
Result<json> setting_get(const SettingGetArgs& a, CommandContext& ctx) {
    AppState s = load_app_state(settings_paths(ctx));
    if (a.section == "system") return s.system;
    if (a.section == "account") return s.account;
    return json();
}

Result<json> setting_set(const SettingSetArgs& a, CommandContext& ctx) {
    if (a.section != "system" && a.section != "account")
        return Error{"未知设置分区: " + a.section + "（仅支持 account / system）"};
    SettingsPaths paths = settings_paths(ctx);
    // Both sections are loaded because both are saved together: the one not named is written back
    // as it was read. The named one is replaced whole, not merged, so keys missing from the new
    // value are dropped.
    AppState s = load_app_state(paths);
    if (a.section == "system")
        s.system = a.value;
    else
        s.account = without_private_account_keys(a.value);
    if (Status st = save_app_state(paths, s); !st) return Error::with("保存设置失败: ", st.error_text());
    return json();
}

void register_settings(CommandTable& t) {
    t.add("setting_get", setting_get);
    t.add("setting_set", setting_set);
}

}  // namespace hv::cmd
