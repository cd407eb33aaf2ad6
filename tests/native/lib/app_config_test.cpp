// Window grants and the opener's URL scope.
#include <gtest/gtest.h>

#include "lib/app_config.h"

namespace hv {
namespace {

TEST(Grants, LabelPatternsAndOperations) {
    const auto grants = default_grants();
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0].operations.size(), 138u);
    struct Case {
        const char* label;
        const char* op;
        bool allowed;
    };
    const Case cases[] = {
        {"main", "window.set_position", true},
        {"wx_mask", "event.listen", true},
        {"behalf_order", "webview.create_webview_window", true},
        {"behalf_order_x", "window.close", true},
        {"diy_editor", "window.close", false},
        {"diy_editor", "event.listen", false},
        {"main", "window.set_cursor_icon", false},
        {"main", "fs.read_file", false},
        {"mainx", "window.show", false},
        {"wx_pick", "opener.open_path", true},
    };
    for (const Case& c : cases) EXPECT_EQ(grant_allows(grants, c.label, c.op), c.allowed) << c.label << " " << c.op;
}

TEST(OpenerScope, WebMailAndTelephoneOnly) {
    const auto scope = default_opener_scope();
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.com/a?b", true}, {"HTTP://example.com", true}, {"mailto:a@b.c", true},
        {"tel:+861234", true},             {"ftp://example.com", false},  {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},   {"https://a.com/\nfile:", false}, {"nocolon", false},
    };
    for (const Case& c : cases) EXPECT_EQ(url_in_scope(scope, c.url), c.allowed) << c.url;
}

}  // namespace
}  // namespace hv
