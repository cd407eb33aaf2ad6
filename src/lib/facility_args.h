// The arguments of the shell's facility operations ("window.set_position",
// "dialog.open", ...), read with the commands' strict reader: a key of the wrong
// kind is an error with the commands' texts, never a silent default. The shell's
// handlers (src/shell/facilities.cpp) take these structs and do only the Qt part.
//
// Keys the pages may leave out stay optional with the shell's defaults; a key whose
// absence would leave nothing to do is required.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/app_host.h"
#include "lib/command_table.h"

namespace hv::facility {

// The window an operation acts on: `label`, or the calling window when absent.
struct WindowArgs {
    std::optional<std::string> label;
    static WindowArgs read(ArgReader& r) { return {r.opt_text("label")}; }
};

// Physical pixels unless `logical`.
struct PositionArgs {
    std::optional<std::string> label;
    double x, y;
    bool logical;
    static PositionArgs read(ArgReader& r) {
        return {r.opt_text("label"), r.number("x"), r.number("y"), r.opt_boolean("logical").value_or(false)};
    }
};

// Physical pixels unless `logical`; negative sizes are the handler's error.
struct SizeArgs {
    std::optional<std::string> label;
    double width, height;
    bool logical;
    static SizeArgs read(ArgReader& r) {
        return {r.opt_text("label"), r.number("width"), r.number("height"), r.opt_boolean("logical").value_or(false)};
    }
};

struct WindowFlagArgs {
    std::optional<std::string> label;
    bool value;
    static WindowFlagArgs read(ArgReader& r) { return {r.opt_text("label"), r.boolean("value")}; }
};

struct WindowTitleArgs {
    std::optional<std::string> label;
    std::string value;
    static WindowTitleArgs read(ArgReader& r);
};

// A new web-view window; sizes and positions logical.
struct WebviewWindowArgs {
    WindowOptions options;
    static WebviewWindowArgs read(ArgReader& r);
};

struct EventArgs {
    std::string event;
    static EventArgs read(ArgReader& r) { return {r.text("event")}; }
};

struct EmitArgs {
    std::string event;
    nlohmann::json payload;  // null when absent
    static EmitArgs read(ArgReader& r) { return {r.text("event"), r.opt_any("payload")}; }
};

struct EmitToArgs {
    std::string target, event;
    nlohmann::json payload;
    static EmitToArgs read(ArgReader& r) { return {r.text("target"), r.text("event"), r.opt_any("payload")}; }
};

struct LogArgs {
    std::string level, message;
    static LogArgs read(ArgReader& r) {
        return {r.opt_text("level").value_or("info"), r.opt_text("message").value_or("")};
    }
};

struct UrlArgs {
    std::string url;
    static UrlArgs read(ArgReader& r) { return {r.text("url")}; }
};

struct PathArgs {
    std::string path;
    static PathArgs read(ArgReader& r) { return {r.text("path")}; }
};

// `shell.open` takes either key; `path` wins when both are given.
struct ShellOpenArgs {
    std::string target;
    static ShellOpenArgs read(ArgReader& r) {
        auto path = r.opt_text("path");
        auto url = r.opt_text("url");
        return {path ? *path : url.value_or("")};
    }
};

// Texts a page has shown in a native window (dialog titles and texts, window
// titles, notifications) are kept to these many characters, so that a page
// cannot stall the event loop laying out megabytes of text.
inline constexpr size_t kMaxShownTitleChars = 256;
inline constexpr size_t kMaxShownTextChars = 8192;
// `text` cut after `max_chars` characters (UTF-8, never inside one) with "…".
std::string clip_shown_text(std::string_view text, size_t max_chars);

struct MessageArgs {
    std::string message;
    std::optional<std::string> title;  // absent: the product name
    std::string kind;                  // "info", "warning", "error"
    bool ok_cancel;
    static MessageArgs read(ArgReader& r) {
        auto message = r.text("message");
        auto title = r.opt_text("title");
        auto kind = r.opt_choice("kind", {"info", "warning", "error"});
        auto buttons = r.opt_choice("buttons", {"ok", "okcancel"});
        if (title) title = clip_shown_text(*title, kMaxShownTitleChars);
        return {clip_shown_text(message, kMaxShownTextChars), title, kind.value_or("info"), buttons.value_or("ok") == "okcancel"};
    }
};

struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;  // without the dot
    static FileFilter read(ArgReader& r) {
        return {r.opt_text("name").value_or(""), r.opt_text_list("extensions").value_or(std::vector<std::string>{})};
    }
};

struct FileDialogArgs {
    std::string title;
    std::string default_path;
    std::vector<FileFilter> filters;
    bool multiple, directory;
    static FileDialogArgs read(ArgReader& r) {
        return {clip_shown_text(r.opt_text("title").value_or(""), kMaxShownTitleChars), r.opt_text("defaultPath").value_or(""),
                r.opt_records<FileFilter>("filters").value_or(std::vector<FileFilter>{}),
                r.opt_boolean("multiple").value_or(false), r.opt_boolean("directory").value_or(false)};
    }
};

// The file dialog's name filters: "Images (*.png *.jpg)".
std::vector<std::string> name_filters(const std::vector<FileFilter>& filters);

struct NotifyArgs {
    std::string title, body;
    static NotifyArgs read(ArgReader& r) {
        return {clip_shown_text(r.opt_text("title").value_or(""), kMaxShownTitleChars),
                clip_shown_text(r.opt_text("body").value_or(""), kMaxShownTextChars)};
    }
};

struct DirectoryArgs {
    std::string directory;
    static DirectoryArgs read(ArgReader& r) { return {r.text("directory")}; }
};

struct PathListArgs {
    std::vector<std::string> paths;
    static PathListArgs read(ArgReader& r) { return {r.text_list("paths")}; }
};

}  // namespace hv::facility
