/*
 * Supplies the built-in values of the application context and answers the permission questions
 * asked of them. The values come from constant lists, and the checks take their grants or scope as
 * arguments, so nothing here keeps state. Window rights go by label: grant_allows looks for an
 * operation in the grants whose patterns cover the calling window, while check_page_window_label
 * stops a page from picking a covered label outside a short list. Both rely on label_matches for
 * patterns. Opening a URL is judged separately, by url_in_scope with its own glob matcher. Each
 * grant's operations must be sorted before grant_allows sees them.
 */
#include "lib/app_config.h"

#include <algorithm>
#include <cctype>

namespace hv {

PackageInfo default_package_info() { return PackageInfo{}; }
AppConfig default_app_config() { return AppConfig{}; }

// Builds one grant shared by all the listed windows, so every operation here is open to each of
// them. Names are joined as facility, dot, operation: "set_size" under "window" becomes
// "window.set_size", the exact text grant_allows searches for.
std::vector<PermissionGrant> default_grants() {
    struct Facility {
        const char* name;
        std::vector<const char*> ops;
    };
    // The shell's default sets of app, event, image, menu, path, resources, tray,
    // webview and window, the window changes the pages make, web-view creation,
    // and the default sets of autostart, dialog, log, notification, opener, shell.
    const std::vector<Facility> facilities = {
        {"app", {"bundle_type", "identifier", "name", "platform", "register_listener", "remove_listener",
                 "supports_multiple_windows", "version", "shell_version"}},
        {"autostart", {"disable", "enable", "is_enabled"}},
        {"dialog", {"message", "open", "save"}},
        {"event", {"emit", "emit_to", "listen", "unlisten"}},
        {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
        {"log", {"log"}},
        {"menu", {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new", "popup",
                  "prepend", "remove", "remove_at", "set_accelerator", "set_as_app_menu", "set_as_help_menu_for_nsapp",
                  "set_as_window_menu", "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon",
                  "set_text", "text"}},
        {"notification", {"batch", "cancel", "check_permissions", "create_channel", "delete_channel", "get_active",
                          "get_pending", "is_permission_granted", "list_channels", "notify", "permission_state",
                          "register_action_types", "register_listener", "remove_active", "remove_listener",
                          "request_permission", "show"}},
        {"opener", {"open_path", "open_url", "reveal_item_in_dir"}},
        {"path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
                  "resolve_directory"}},
        {"resources", {"close"}},
        {"shell", {"open"}},
        {"tray", {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template",
                  "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip",
                  "set_visible"}},
        {"webview", {"create_webview", "create_webview_window", "get_all_webviews", "internal_toggle_devtools",
                     "webview_position", "webview_size"}},
        {"window", {"activity_name", "available_monitors", "close", "current_monitor", "cursor_position", "destroy",
                    "get_all_windows", "hide", "inner_position", "inner_size", "internal_toggle_maximize",
                    "is_always_on_top", "is_closable", "is_decorated", "is_enabled", "is_focused", "is_fullscreen",
                    "is_maximizable", "is_maximized", "is_minimizable", "is_minimized", "is_resizable", "is_visible",
                    "maximize", "minimize", "monitor_from_point", "outer_position", "outer_size", "primary_monitor",
                    "scale_factor", "scene_identifier", "set_always_on_top", "set_focus", "set_fullscreen",
                    "set_position", "set_resizable", "set_size", "set_title", "show", "start_dragging", "theme",
                    "title", "toggle_maximize", "unmaximize"}},
    };
    PermissionGrant g;
    g.label_patterns = {"main", "wx_pick", "wx_mask", "wx_capshoot", "behalf*"};
    for (const auto& f : facilities)
        for (const char* op : f.ops) g.operations.push_back(std::string(f.name) + "." + op);
    // grant_allows uses a binary search, which needs this order. The lists above don't give it by
    // themselves: under "app", "shell_version" stands after "version", and unsorted it could be
    // missed and refused.
    std::sort(g.operations.begin(), g.operations.end());
    return {g};
}

// Each label must be covered by a pattern in default_grants: four match exactly, and
// "behalf_order" matches through "behalf*".
std::vector<std::string> window_labels() { return {"main", "wx_pick", "wx_mask", "wx_capshoot", "behalf_order"}; }

std::vector<std::string> page_window_labels() { return {"wx_mask", "wx_capshoot", "behalf_order"}; }

// The label is tested against the patterns of every grant first. "notes" matches none and is
// accepted, since such a window gets no rights; "main" is covered but not on the page list, so it
// is refused.
Status check_page_window_label(const std::vector<PermissionGrant>& grants, std::string_view label) {
    const bool granted = std::any_of(grants.begin(), grants.end(), [&](const PermissionGrant& g) {
        return std::any_of(g.label_patterns.begin(), g.label_patterns.end(),
                           [&](const std::string& p) { return label_matches(p, label); });
    });
    if (!granted) return ok_status();
    for (const std::string& l : page_window_labels())
        if (l == label) return ok_status();
    return Error{"window label `" + std::string(label) + "` is reserved for the program's own windows"};
}

std::vector<std::string> default_opener_scope() { return {"mailto:*", "tel:*", "http://*", "https://*"}; }

bool label_matches(std::string_view pattern, std::string_view label) {
    // Only a "*" in last place is special; elsewhere it is an ordinary character. A pattern of
    // just "*" shrinks to an empty prefix and matches every label.
    if (!pattern.empty() && pattern.back() == '*') {
        pattern.remove_suffix(1);
        // substr stops at the end of a short label instead of throwing, so "beh" is compared with
        // "behalf" and simply differs.
        return label.substr(0, pattern.size()) == pattern;
    }
    return pattern == label;
}

// Rights add up over the grants: when one covers the window but lacks the operation, the search
// goes on to the next. With no match at all the answer is no.
bool grant_allows(const std::vector<PermissionGrant>& grants, std::string_view label, std::string_view operation) {
    for (const auto& g : grants) {
        bool window_ok = std::any_of(g.label_patterns.begin(), g.label_patterns.end(),
                                     [&](const std::string& p) { return label_matches(p, label); });
        if (!window_ok) continue;
        if (std::binary_search(g.operations.begin(), g.operations.end(), operation)) return true;
    }
    return false;
}

namespace {

// Glob with "*" only; the scheme part (up to the first ':') compares case-insensitively.
bool glob_match(std::string_view pat, std::string_view s) {
    // `star` is the place of the latest "*" in the pattern, and `mark` is where the text after its
    // current share begins.
    size_t p = 0, i = 0, star = std::string_view::npos, mark = 0;
    while (i < s.size()) {
        if (p < pat.size() && pat[p] == '*') {
            star = p++;
            mark = i;
        } else if (p < pat.size() && pat[p] == s[i]) {
            ++p;
            ++i;
        } else if (star != std::string_view::npos) {
            // On a mismatch the latest "*" takes one more character and matching restarts behind
            // it. For "a*bc" on "abbc", the "*" first takes nothing and fails at the second "b";
            // it then takes the first "b", and "bc" fits.
            p = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == '*') ++p;
    return p == pat.size();
}

}  // namespace

bool url_in_scope(const std::vector<std::string>& scope, std::string_view url) {
    std::string u(url);
    auto colon = u.find(':');
    if (colon == std::string::npos) return false;
    std::transform(u.begin(), u.begin() + static_cast<long>(colon), u.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // No control characters or spaces: they would let one "URL" mean two things.
    if (std::any_of(u.begin(), u.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) return false;
    return std::any_of(scope.begin(), scope.end(), [&](const std::string& p) { return glob_match(p, u); });
}

}  // namespace hv
