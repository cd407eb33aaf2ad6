// Facility arguments: the commands' strict reader, so a key of the wrong kind is an
// error that names the operation and the key instead of a silent default.
#include <gtest/gtest.h>

#include "lib/facility_args.h"

namespace hv::facility {
namespace {

using nlohmann::json;

// The decode error, or "" when the args read cleanly.
template <class Args>
std::string decode_error(const char* op, const json& args, Args* out = nullptr) {
    // read() hands back an Args even when a key is wrong; the error stays in the reader and is
    // asked for afterwards. When out is given, Args is deduced from it, and out is filled even if
    // there was an error.
    ArgReader r(op, args);
    Args a = Args::read(r);
    if (out) *out = std::move(a);
    return r.error();
}

TEST(FacilityArgs, WrongKindsAreErrorsNotFallbacks) {
    struct Case {
        const char* name;
        // The decoded result is stored, not the input, because rows use different Args types and a
        // loop could not choose the template argument.
        std::string got;
        std::string want;
    };
    // A wrong kind names the key, the command, the kind found and the kind expected, while an
    // absent required key has its own wording. In the missing coordinate row the integer 1 passes
    // as f64 for x, so the error is about y. Filters are named down to the item, as in
    // filters[0].extensions. In nlohmann's brace lists, a list made up of string-and-value pairs
    // becomes a map and other lists become arrays, so {"main"} is a sequence and {{"href", "x"}}
    // is a map.
    const Case cases[] = {
        // A numeric label used to act on the calling window.
        {"numeric label", decode_error<WindowArgs>("window.show", {{"label", 3}}),
         "invalid args `label` for command `window.show`: invalid type: integer `3`, expected a string"},
        {"null label is the caller", decode_error<WindowArgs>("window.show", {{"label", nullptr}}), ""},
        {"string coordinate", decode_error<PositionArgs>("window.set_position", {{"x", "10"}, {"y", 2}}),
         "invalid args `x` for command `window.set_position`: invalid type: string \"10\", expected f64"},
        {"missing coordinate", decode_error<PositionArgs>("window.set_position", {{"x", 1}}),
         "command window.set_position missing required key y"},
        {"logical as text", decode_error<SizeArgs>("window.set_size", {{"width", 1}, {"height", 2}, {"logical", "yes"}}),
         "invalid args `logical` for command `window.set_size`: invalid type: string \"yes\", expected a boolean"},
        {"flag as number", decode_error<WindowFlagArgs>("window.set_always_on_top", {{"value", 1}}),
         "invalid args `value` for command `window.set_always_on_top`: invalid type: integer `1`, expected a boolean"},
        {"flag missing", decode_error<WindowFlagArgs>("window.set_fullscreen", json::object()),
         "command window.set_fullscreen missing required key value"},
        {"window without label", decode_error<WebviewWindowArgs>("webview.create_webview_window", {{"url", "a.html"}}),
         "command webview.create_webview_window missing required key label"},
        {"width as text", decode_error<WebviewWindowArgs>("webview.create_webview_window", {{"label", "a"}, {"width", "800"}}),
         "invalid args `width` for command `webview.create_webview_window`: invalid type: string \"800\", expected f64"},
        {"event as number", decode_error<EventArgs>("event.listen", {{"event", 7}}),
         "invalid args `event` for command `event.listen`: invalid type: integer `7`, expected a string"},
        {"emit target as list", decode_error<EmitToArgs>("event.emit_to", {{"target", {"main"}}, {"event", "e"}}),
         "invalid args `target` for command `event.emit_to`: invalid type: sequence, expected a string"},
        {"filter not a map", decode_error<FileDialogArgs>("dialog.open", {{"filters", {"png"}}}),
         "invalid args `filters[0]` for command `dialog.open`: invalid type: string \"png\", expected a map"},
        {"filter extension kind", decode_error<FileDialogArgs>("dialog.save", {{"filters", {{{"name", "a"}, {"extensions", {"png", 1}}}}}}),
         "invalid args `filters[0].extensions` for command `dialog.save`: invalid type: integer `1`, expected a string"},
        {"filter name kind", decode_error<FileDialogArgs>("dialog.open", {{"filters", {{{"name", 3}}}}}),
         "invalid args `filters[0].name` for command `dialog.open`: invalid type: integer `3`, expected a string"},
        {"paths with a number", decode_error<PathListArgs>("path.join", {{"paths", {"a", 2}}}),
         "invalid args `paths` for command `path.join`: invalid type: integer `2`, expected a string"},
        {"message missing", decode_error<MessageArgs>("dialog.message", {{"title", "t"}}),
         "command dialog.message missing required key message"},
        {"url as object", decode_error<UrlArgs>("opener.open_url", {{"url", {{"href", "x"}}}}),
         "invalid args `url` for command `opener.open_url`: invalid type: map, expected a string"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(FacilityArgs, AbsentOptionalKeysTakeTheShellDefaults) {
    WebviewWindowArgs w;
    ASSERT_EQ(decode_error("webview.create_webview_window", {{"label", "behalf_order"}}, &w), "");
    EXPECT_EQ(w.options.label, "behalf_order");
    EXPECT_EQ(w.options.url, "index.html");
    EXPECT_EQ(w.options.width, 800);
    EXPECT_EQ(w.options.height, 600);
    // Absent stays distinct from 0, which would be a real position.
    EXPECT_FALSE(w.options.x.has_value());
    EXPECT_TRUE(w.options.decorations && w.options.resizable && w.options.shadow && w.options.visible && w.options.focus);
    EXPECT_FALSE(w.options.always_on_top || w.options.transparent || w.options.fullscreen);

    // The second decode replaces w as a whole, so nothing from the first call remains. The page's
    // camelCase keys land in snake_case fields, minWidth in min_width.
    ASSERT_EQ(decode_error("webview.create_webview_window",
                           {{"label", "a"}, {"x", 10.5}, {"minWidth", 300}, {"alwaysOnTop", true}, {"decorations", false}}, &w),
              "");
    // An empty optional is unequal to any number, so this also proves that x was set, and that its
    // fraction is kept.
    EXPECT_EQ(w.options.x, 10.5);
    EXPECT_EQ(w.options.min_width, 300);
    EXPECT_TRUE(w.options.always_on_top);
    EXPECT_FALSE(w.options.decorations);

    MessageArgs m;
    // The buttons key is text from the page, but it arrives as a flag: "okcancel" sets ok_cancel.
    // A kind left out reads as "info".
    ASSERT_EQ(decode_error("dialog.message", {{"message", "hi"}, {"buttons", "okcancel"}}, &m), "");
    EXPECT_EQ(m.kind, "info");
    EXPECT_FALSE(m.title.has_value());
    EXPECT_TRUE(m.ok_cancel);

    ShellOpenArgs o;
    ASSERT_EQ(decode_error("shell.open", {{"url", "https://a"}}, &o), "");
    EXPECT_EQ(o.target, "https://a");
    // With both keys present, path wins over url.
    ASSERT_EQ(decode_error("shell.open", {{"url", "https://a"}, {"path", "/tmp"}}, &o), "");
    EXPECT_EQ(o.target, "/tmp");

    EmitArgs e;
    ASSERT_EQ(decode_error("event.emit", {{"event", "x"}}, &e), "");
    // An event without a payload is valid and carries JSON null.
    EXPECT_TRUE(e.payload.is_null());
}

// Each filter turns into one string, its name followed by the patterns in brackets: "png" and
// "jpg" become "*.png *.jpg". A filter without extensions decodes without error and leaves the
// brackets empty, as in "All ()".
TEST(FacilityArgs, NameFiltersForTheFileDialog) {
    FileDialogArgs a;
    ASSERT_EQ(decode_error("dialog.open",
                           {{"filters", {{{"name", "图片"}, {"extensions", {"png", "jpg"}}}, {{"name", "All"}}}}}, &a),
              "");
    EXPECT_EQ(name_filters(a.filters), (std::vector<std::string>{"图片 (*.png *.jpg)", "All ()"}));
}

}  // namespace
}  // namespace hv::facility
