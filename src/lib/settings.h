// "setting.json": where it lives, its records, the one-time migration of the older
// state files, and the whole-file writes. Every operation looks at the file, changes
// its own part and writes everything back (all on the event-loop thread); the last
// state is kept in memory and used while the file on disk is still the one it was
// read from or written to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/result.h"

namespace hv {

// Saved geometry of the main window, physical pixels; width or height 0: none saved.
struct WinState {
    uint32_t width = 0, height = 0;
    int32_t x = 0, y = 0;
    bool maximized = false;
    bool operator==(const WinState&) const = default;
};

// Saved position of the long-screenshot tool window, logical pixels.
struct SidePos {
    int32_t x = 0, y = 0;
    bool operator==(const SidePos&) const = default;
};

struct AppState {
    WinState main_window;
    std::optional<SidePos> capshoot;
    nlohmann::json account;  // null by default
    nlohmann::json system;
};

// Record readers: object form (exact keys, unknown keys skipped, a key twice is
// invalid) or array form (field values in order). nullopt when invalid.
std::optional<AppState> parse_app_state(std::string_view text);
std::optional<WinState> parse_win_state(std::string_view text);
std::optional<SidePos> parse_side_pos(std::string_view text);

// One compact line, keys in the order main_window, capshoot, account, system.
std::string serialize_app_state(const AppState& s);

struct SettingsPaths {
    std::string program_dir;   // "" when unknown
    std::string app_data_dir;  // roaming data folder + identifier; "" when unknown
};

// Full path of "setting.json": "data" beside the program when a probe file can be
// written there, else the application data folder; nullopt when neither is known.
// Which file is used, and why, is logged whenever the choice changes.
std::optional<std::string> settings_file_path(const SettingsPaths& p);

// Removes the "setting.json.tmp-<pid>" files that a killed writer left beside the
// settings file (those of processes no longer running); called once at start.
// The number removed.
size_t remove_stale_settings_temp_files(const SettingsPaths& p);

// The largest "setting.json" read; a larger file, or anything but a regular file
// (a device, a pipe, a folder, also behind a link), is not a state file: it is
// moved aside as "setting.json.invalid-<time>" and the file rebuilt.
inline constexpr uint64_t kMaxSettingsFileBytes = 16u << 20;

// Never fails: defaults when nothing can be read. A missing or invalid file is
// rebuilt from the older state files and saved (an invalid one is first kept as
// "setting.json.invalid-<time>", with "-2", "-3", ... when that name is taken).
// A file nested deeper than kMaxJsonDepth counts as invalid.
AppState load_app_state(const SettingsPaths& p);

// Replaces the file whole, atomically (temporary file, flush, rename). On failure
// the previous file is left as it was and the error carries the cause.
Status save_app_state(const SettingsPaths& p, const AppState& s);

}  // namespace hv
