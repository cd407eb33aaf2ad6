/*
 * Reads the larger argument structs, fills in defaults for absent keys, and prepares text for
 * native windows. Titles go through clip_shown_text as they are read, so handlers receive them
 * already shortened.
 */
#include "lib/facility_args.h"

namespace hv::facility {

std::string clip_shown_text(std::string_view text, size_t max_chars) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
        // The cut falls on the first byte of the character after the limit: with max_chars 2,
        // "aéb" is cut at byte 3 and gives "aé…". A text of exactly max_chars characters comes
        // back whole, and the added "…" is not counted in the limit.
        if (chars++ == max_chars) return std::string(text.substr(0, i)) + "…";
    }
    return std::string(text);
}

WindowTitleArgs WindowTitleArgs::read(ArgReader& r) {
    auto label = r.opt_text("label");
    return {label, clip_shown_text(r.text("value"), kMaxShownTitleChars)};
}

WebviewWindowArgs WebviewWindowArgs::read(ArgReader& r) {
    WindowOptions o;
    o.label = r.text("label");
    o.url = r.opt_text("url").value_or("index.html");
    o.title = clip_shown_text(r.opt_text("title").value_or(""), kMaxShownTitleChars);
    o.width = r.opt_number("width").value_or(800);
    o.height = r.opt_number("height").value_or(600);
    // Position and minimum size have no default here: they stay empty when absent, so later code
    // can tell "not given" from 0.
    o.x = r.opt_number("x");
    o.y = r.opt_number("y");
    o.min_width = r.opt_number("minWidth");
    o.min_height = r.opt_number("minHeight");
    o.decorations = r.opt_boolean("decorations").value_or(true);
    o.always_on_top = r.opt_boolean("alwaysOnTop").value_or(false);
    o.skip_taskbar = r.opt_boolean("skipTaskbar").value_or(false);
    o.resizable = r.opt_boolean("resizable").value_or(true);
    o.shadow = r.opt_boolean("shadow").value_or(true);
    o.visible = r.opt_boolean("visible").value_or(true);
    o.focus = r.opt_boolean("focus").value_or(true);
    o.transparent = r.opt_boolean("transparent").value_or(false);
    o.center = r.opt_boolean("center").value_or(false);
    o.maximized = r.opt_boolean("maximized").value_or(false);
    o.fullscreen = r.opt_boolean("fullscreen").value_or(false);
    return {std::move(o)};
}

std::vector<std::string> name_filters(const std::vector<FileFilter>& filters) {
    std::vector<std::string> out;
    for (const FileFilter& f : filters) {
        std::string exts;
        // Only the first extension goes without a leading space: "png" and "jpg" become "*.png
        // *.jpg". A filter with no extensions yields empty parentheses after its name.
        for (const std::string& e : f.extensions) exts += (exts.empty() ? "*." : " *.") + e;
        out.push_back(f.name + " (" + exts + ")");
    }
    return out;
}

}  // namespace hv::facility
