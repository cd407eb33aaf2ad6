// The application context: package information, the configuration (identity, the
// one configured window, icons), the per-window grant of the shell's facilities,
// the opener's URL scope, and the embedded assets. Built once at start-up on the
// context thread and handed to the shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "lib/assets.h"

namespace hv {

struct PackageInfo {
    std::string product_name = "衡岫 Zuzu";
    std::string version = "1.0.1";
    std::string description = "衡岫 Zuzu · 电商私域版 AI 工作台";
    std::string package_name = "halvoran-work";
};

struct ConfiguredWindow {
    std::string label = "main";
    std::string page = "index.html";
    std::string title = "衡岫 Zuzu";
    double width = 1160, height = 680;         // logical
    double min_width = 1160, min_height = 680;  // logical
    bool decorations = false;
    bool resizable = true;
    bool shadow = true;
    unsigned background_rgba = 0xFFFFFFFF;
};

struct AppConfig {
    std::string identifier = "com.halvoran.work";
    std::vector<std::string> icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                      "icons/icon.icns", "icons/icon.ico"};
    std::vector<ConfiguredWindow> windows = {ConfiguredWindow{}};
};

// One grant: the windows whose label matches a pattern ("behalf*" is a prefix)
// may call exactly these facility operations ("window.set_position").
struct PermissionGrant {
    std::vector<std::string> label_patterns;
    std::vector<std::string> operations;
};

struct AppContext {
    PackageInfo package;
    AppConfig config;
    std::vector<PermissionGrant> grants;
    std::vector<std::string> opener_url_scope;  // "https://*", "mailto:*", ...
    const AssetTable* assets = nullptr;
};

// The values of the context (assets excluded).
PackageInfo default_package_info();
AppConfig default_app_config();
std::vector<PermissionGrant> default_grants();
std::vector<std::string> default_opener_scope();

// Every window label the program opens: the configured window, the native tool
// windows ("wx_pick", "wx_mask") and the windows the pages open by name. A grant
// whose pattern matches none of them is a typo.
std::vector<std::string> window_labels();

// Whether `label` matches `pattern`: exact, or a prefix when it ends with "*".
bool label_matches(std::string_view pattern, std::string_view label);

// The granted labels a page may give a window it opens itself
// (`webview.create_webview_window`): the tool windows and the order-on-behalf
// window the pages open by name. "main" and "wx_pick" are opened by the program.
std::vector<std::string> page_window_labels();

// Whether a page may open a window labelled `label`: one that no grant covers, or
// exactly one of page_window_labels(). A grant follows the label, so a label of a
// page's own making that a pattern happens to cover ("behalf_evil") would hand
// the grant to whatever page it shows. The error names the label.
Status check_page_window_label(const std::vector<PermissionGrant>& grants, std::string_view label);

// Whether a window may call a facility operation; app commands are never gated.
bool grant_allows(const std::vector<PermissionGrant>& grants, std::string_view label, std::string_view operation);

// Whether the opener may open `url` ("*" matches any rest; the scheme compares
// without regard to case).
bool url_in_scope(const std::vector<std::string>& scope, std::string_view url);

}  // namespace hv
