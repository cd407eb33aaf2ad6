#include "lib/startup.h"

#include <pthread.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <optional>

#include "lib/commands/register_all.h"
#include "lib/esc_hook.h"
#include "core/pixels.h"
#include "lib/settings.h"
#include "lib/window_geometry.h"
#include "lib/window_slots.h"

namespace hv {
namespace {

constexpr uint32_t kMinW = 1160, kMinH = 680;

// The screen tools' tray items. The main window's page opens the tool (the same
// opener as the workbench's 工具 rows), so the window options live in one place.
constexpr const char* kTrayRegionOcr = "hv_region_ocr";
constexpr const char* kTrayLongShot = "hv_long_shot";

SettingsPaths settings_paths(AppHost& app) { return {app.paths().program_dir, app.paths().app_data_dir}; }

struct ContextJob {
    std::optional<AppContext> ctx;
    bool failed = false;
};

void* context_thread_entry(void* arg) {
    auto* job = static_cast<ContextJob*>(arg);
    try {
        job->ctx = build_app_context();
    } catch (...) {
        job->failed = true;
    }
    return nullptr;
}

// Steps 2 of the setup: minimum size, saved geometry (no smaller than the minimum),
// the maximised flag.
void restore_main_window(AppHost& app, WindowHost& main) {
    (void)main.set_min_size_logical(kMinW, kMinH);
    WinState saved = load_app_state(settings_paths(app)).main_window;
    auto& slots = WindowSlots::instance();
    if (saved.width != 0 && saved.height != 0) {
        uint32_t w = std::max(saved.width, kMinW), h = std::max(saved.height, kMinH);
        slots.set_normal_geometry({true, w, h, saved.x, saved.y});
        (void)main.set_size_physical(w, h);
        if (saved.x != 0 || saved.y != 0) {
            auto mon = app.primary_monitor();
            bool off_screen = false;
            if (mon.ok() && mon.value()) {
                const MonitorInfo& m = *mon.value();
                int64_t mx = m.x, my = m.y, mw = m.w, mh = m.h, x = saved.x, y = saved.y;
                off_screen = x < mx - 20 || y < my - 20 || x + 100 > mx + mw || y + 60 > my + mh;
            }
            if (off_screen)
                (void)main.center();
            else
                (void)main.set_position_physical(saved.x, saved.y);
        }
        if (saved.maximized) (void)main.maximize();
    } else {
        (void)main.set_size_physical(kMinW, kMinH);
        (void)main.center();
    }
    bool saved_max = load_app_state(settings_paths(app)).main_window.maximized;
    if (saved_max) {
        slots.set_main_maximized(true);
    } else {
        auto m = main.is_maximized();
        slots.set_main_maximized(m.ok() && m.value());
    }
}

void record_primary_monitor(AppHost& app) {
    auto mon = app.primary_monitor();
    if (!mon.ok() || !mon.value()) {
        WindowSlots::instance().set_placement(PlacementState{});
        return;
    }
    double s = 1.0;
    if (auto main = app.window("main")) {
        auto sf = main->scale_factor();
        if (sf.ok() && sf.value() > 0) s = sf.value();
    }
    const MonitorInfo& m = *mon.value();
    WindowSlots::instance().set_placement(
        {true, round_to_i32(m.x / s), round_to_i32(m.y / s), round_to_i32(m.w / s), round_to_i32(m.h / s)});
}

void build_tray(AppHost& app) {
    TraySpec spec;
    spec.tooltip = "衡岫 Zuzu";
    spec.items = {{"hv_open", "打开主窗口"},
                  {kTrayRegionOcr, "区域订单识别"},
                  {kTrayLongShot, "长截图"},
                  {"hv_quit", "退出"}};
    spec.on_menu = [&app](const std::string& id) { on_menu_event(app, id); };
    spec.on_icon = [&app](const TrayIconEvent& ev) { on_tray_icon_event(app, ev); };
    Status st = app.create_tray(std::move(spec));
    set_tray_available(st.ok());
    if (!st) std::fprintf(stderr, "tray build failed: %s\n", st.error_text().c_str());
}

}  // namespace

AppContext build_app_context() {
    AppContext c;
    c.package = default_package_info();
    c.config = default_app_config();
    c.grants = default_grants();
    c.opener_url_scope = default_opener_scope();
    c.assets = &embedded_assets();
    return c;
}

AppContext build_context_on_thread() {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 8u * 1024u * 1024u);
    ContextJob job;
    pthread_t th;
    if (pthread_create(&th, &attr, context_thread_entry, &job) != 0) {
        std::fprintf(stderr, "unable to create thread with 8MiB stack\n");
        std::abort();
    }
    pthread_setname_np(th, "hv-context");
    pthread_join(th, nullptr);
    pthread_attr_destroy(&attr);
    if (job.failed || !job.ctx) {
        std::fprintf(stderr, "the generated application context failed during its creation\n");
        std::exit(101);
    }
    return std::move(*job.ctx);
}

int run(ShellEntry shell) {
    AppContext ctx = build_context_on_thread();
    StartupHooks hooks;
    hooks.setup = setup_app;
    hooks.commands = cmd::build_command_table();
    hooks.on_window_event = on_window_event;
    return shell(ctx, hooks);
}

void setup_app(AppHost& app) {
    // 1. The account section never keeps these two keys across starts.
    {
        SettingsPaths paths = settings_paths(app);
        remove_stale_settings_temp_files(paths);
        AppState s = load_app_state(paths);
        if (s.account.is_object()) {
            size_t removed = s.account.erase("user_info") + s.account.erase("remember_account");
            if (removed) (void)save_app_state(paths, s);
        }
    }
    // 2. The main window.
    if (auto main = app.window("main")) restore_main_window(app, *main);
    // The pages read the login token first thing; its store opens meanwhile.
    cmd::warm_up_credentials();
    // The first paint needs none of the rest: it runs once the event loop has
    // started, which serves the main page's navigation. A page's first call comes
    // later still, so the placement record is there before any command reads it.
    app.run_on_main([&app] {
        // 3. The Esc key hook.
        start_esc_hook_thread(app);
        // 4. The primary monitor for the placement commands.
        record_primary_monitor(app);
        // 5. The tray.
        build_tray(app);
    });
}

void show_main_window(AppHost& app) {
    auto main = app.window("main");
    if (!main) return;
    (void)main->unminimize();
    (void)main->show();
    (void)main->set_focus();
}

void on_tray_icon_event(AppHost& app, const TrayIconEvent& ev) {
    if (ev.kind == TrayIconEvent::Kind::Click && ev.button == TrayIconEvent::Button::Left && ev.button_up)
        show_main_window(app);
}

void on_menu_event(AppHost& app, const std::string& id) {
    if (id == "hv_open")
        show_main_window(app);
    else if (id == kTrayRegionOcr)
        app.emit_to("main", kOpenToolEvent, "snapshot");
    else if (id == kTrayLongShot)
        app.emit_to("main", kOpenToolEvent, "capshoot");
    else if (id == "hv_quit") {
        // The last move or resize may still be inside the save throttle.
        if (auto main = app.window("main")) save_main_window_state(app, *main);
        app.exit(0);
    }
}

}  // namespace hv
