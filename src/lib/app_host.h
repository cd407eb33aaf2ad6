// What the native logic may ask of the desktop shell: windows by label, events to
// pages, monitors, the per-user folders, and the event loop.
//
// The shell (src/shell) implements these interfaces on Qt; unit tests give a fake.
// Window operations are made on the event-loop thread only. `emit`, `emit_to` and
// `run_on_main` may be called from any thread.
//
// Units: "physical" is device pixels, "logical" is physical divided by the window's
// scale factor.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/geometry.h"
#include "core/result.h"

namespace hv {

// One monitor, all physical pixels.
struct MonitorInfo {
    std::string name;
    int32_t x = 0, y = 0;
    uint32_t w = 0, h = 0;
    int32_t work_x = 0, work_y = 0;
    uint32_t work_w = 0, work_h = 0;
    double scale = 1.0;
};

// A window created at run time by page script or by a command.
struct WindowOptions {
    std::string label;
    std::string url;  // page path with query, resolved against the app's origin ("index.html?win=mask")
    std::string title;
    double width = 800, height = 600;  // logical
    std::optional<double> x, y;        // logical; absent: the shell places it
    std::optional<double> min_width, min_height;
    bool decorations = true;
    bool resizable = true;
    bool always_on_top = false;
    bool skip_taskbar = false;
    bool shadow = true;
    bool visible = true;
    bool focus = true;
    bool transparent = false;
    bool center = false;
    bool maximized = false;
    bool fullscreen = false;
};

class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual std::string label() const = 0;

    virtual Status show() = 0;
    virtual Status hide() = 0;
    virtual Status set_focus() = 0;
    virtual Status close() = 0;
    virtual Status minimize() = 0;
    virtual Status unminimize() = 0;
    virtual Status maximize() = 0;
    virtual Status unmaximize() = 0;
    virtual Status center() = 0;
    virtual Status set_always_on_top(bool on) = 0;
    virtual Status set_fullscreen(bool on) = 0;
    virtual Status set_title(const std::string& title) = 0;
    virtual Status set_resizable(bool on) = 0;

    virtual Result<bool> is_maximized() = 0;
    virtual Result<bool> is_minimized() = 0;
    virtual Result<bool> is_visible() = 0;
    virtual Result<bool> is_focused() = 0;

    virtual Status set_min_size_logical(double w, double h) = 0;
    virtual Status set_size_logical(double w, double h) = 0;
    virtual Status set_size_physical(uint32_t w, uint32_t h) = 0;
    virtual Status set_position_logical(double x, double y) = 0;
    virtual Status set_position_physical(int32_t x, int32_t y) = 0;

    virtual Result<PhysPoint> outer_position() = 0;
    virtual Result<PhysPoint> inner_position() = 0;
    virtual Result<PhysSize> outer_size() = 0;
    virtual Result<PhysSize> inner_size() = 0;
    virtual Result<double> scale_factor() = 0;
    virtual Result<std::optional<MonitorInfo>> current_monitor() = 0;

    // Puts the window behind the others without activating anything.
    virtual Status lower() = 0;

    // Starts a move of the window by the window manager, following the pointer.
    virtual Status start_dragging() = 0;
};

// Per-user and program folders, as absolute paths (UTF-8).
struct AppPaths {
    std::string program_dir;     // folder of the running program file ("" when unknown)
    std::string app_data_dir;    // roaming data folder + identifier
    std::string app_local_data_dir;
    std::string app_cache_dir;
    std::string app_log_dir;
    std::string documents_dir;   // "" when unknown
    std::string downloads_dir;   // the user's Downloads folder; "" when unknown
    std::string home_dir;        // "" when unknown
    std::string temp_dir;
};

struct TrayMenuItem {
    std::string id;
    std::string text;
};

// A tray icon event as the shell reports it.
struct TrayIconEvent {
    enum class Kind { Click, DoubleClick, Enter, Move, Leave } kind = Kind::Click;
    enum class Button { Left, Right, Middle } button = Button::Left;
    bool button_up = true;  // the click event fires on release
};

struct TraySpec {
    std::string tooltip;
    std::vector<TrayMenuItem> items;
    std::function<void(const std::string& item_id)> on_menu;
    std::function<void(const TrayIconEvent&)> on_icon;
};

class AppHost {
public:
    virtual ~AppHost() = default;

    // nullptr when no window has that label.
    virtual std::shared_ptr<WindowHost> window(std::string_view label) = 0;
    virtual std::vector<std::string> window_labels() = 0;
    virtual Result<std::shared_ptr<WindowHost>> create_window(const WindowOptions& opts) = 0;

    // Events to pages, from any thread.
    virtual void emit(std::string_view event, const nlohmann::json& payload) = 0;
    virtual void emit_to(std::string_view label, std::string_view event, const nlohmann::json& payload) = 0;

    // nullopt when no primary monitor is known.
    virtual Result<std::optional<MonitorInfo>> primary_monitor() = 0;
    virtual std::vector<MonitorInfo> monitors() = 0;

    // Queues work onto the event-loop thread (any thread may call).
    virtual void run_on_main(std::function<void()> fn) = 0;
    // Leaves the event loop; the process ends with `code`.
    virtual void exit(int code) = 0;

    virtual const AppPaths& paths() const = 0;

    // Builds the tray icon with the application's window icon; an error when the
    // desktop offers no tray.
    virtual Status create_tray(TraySpec spec) = 0;
};

}  // namespace hv
