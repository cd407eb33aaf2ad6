// The real shell under a display: pages reach commands and facilities through the
// bridge, events reach listening windows, grants gate facilities by window label,
// and nothing off the app's origin reaches native code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <brotli/encode.h>
#include <cstdlib>
#include <filesystem>

#include "lib/commands/register_all.h"
#include "shell/asset_scheme.h"
#include "shell/shell_core.h"
#include "shell/shell_page.h"
#include "shell/shell_window.h"

namespace hv::shell {
namespace {
namespace fs = std::filesystem;

// One small page; the tests drive it with script.
struct PageTable {
    std::string path = "/index.html";
    std::string body = "<!doctype html><html><body><div id=root>t</div></body></html>";
    std::vector<uint8_t> blob;
    AssetEntry entry{};
    AssetTable table;
    PageTable() {
        blob.resize(BrotliEncoderMaxCompressedSize(body.size()) + 16);
        size_t n = blob.size();
        BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, body.size(),
                              reinterpret_cast<const uint8_t*>(body.data()), &n, blob.data());
        entry = {path.c_str(), 0, static_cast<uint32_t>(n), static_cast<uint32_t>(body.size())};
        table = {std::span<const AssetEntry>(&entry, 1), blob.data()};
    }
};

QApplication* app() {
    static QApplication* a = [] {
        if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
        registerAppScheme();
        static int argc = 1;
        static char name[] = "hv-shell-test";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return a;
}

// Evaluates `expr` until it yields a non-null JSON text, or the time runs out.
std::string waitFor(QWebEnginePage* page, const QString& expr, int timeout_ms = 15000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeout_ms) {
        QString result;
        bool done = false;
        page->runJavaScript("(function(){ try { var v = (" + expr + "); return v === undefined ? null : JSON.stringify(v); } catch (e) { return null; } })()",
                            [&](const QVariant& v) {
                                result = v.toString();
                                done = true;
                            });
        while (!done && t.elapsed() < timeout_ms) {
            QEventLoop loop;
            QTimer::singleShot(10, &loop, &QEventLoop::quit);
            loop.exec();
        }
        if (!result.isEmpty() && result != "null") return result.toStdString();
    }
    return "<timeout>";
}

// Runs an async snippet whose value lands in window.__r[key].
std::string run(QWebEnginePage* page, const std::string& key, const std::string& body) {
    QString js = QString::fromStdString("window.__r = window.__r || {}; (async () => { try { window.__r['" + key +
                                        "'] = {ok: await (async () => {" + body + "})()}; } catch (e) { window.__r['" +
                                        key + "'] = {err: String(e)}; } })(); 1");
    page->runJavaScript(js);
    return waitFor(page, QString::fromStdString("window.__r && window.__r['" + key + "']"));
}

class ShellTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) return;
        app();
        char tmpl[] = "/tmp/hv-shell-XXXXXX";
        s_dir = mkdtemp(tmpl);
        s_pages = new PageTable();
        s_ctx = new AppContext(build_app_context());
        s_ctx->assets = &s_pages->table;
        s_hooks = new StartupHooks();
        s_hooks->commands = cmd::build_command_table();
        AppPaths paths;
        paths.program_dir = (s_dir / "prog").string();
        paths.app_data_dir = (s_dir / "data").string();
        paths.app_local_data_dir = (s_dir / "local").string();
        paths.app_cache_dir = (s_dir / "cache").string();
        paths.app_log_dir = (s_dir / "logs").string();
        paths.temp_dir = s_dir.string();
        s_shell = new Shell(*s_ctx, *s_hooks, paths);
        for (const char* label : {"main", "diy_editor", "behalf_order_x"}) {
            WindowOptions o;
            o.label = label;
            o.url = "index.html";
            o.width = 400;
            o.height = 300;
            ASSERT_TRUE(s_shell->createWindow(o).ok()) << label;
        }
    }
    static void TearDownTestSuite() {
        delete s_shell;
        s_shell = nullptr;
        std::error_code ec;  // the engine may still be removing its own files
        if (!s_dir.empty()) fs::remove_all(s_dir, ec);
    }
    void SetUp() override {
        if (!s_shell) GTEST_SKIP() << "needs a display";
    }
    QWebEnginePage* page(const char* label) {
        ShellWindow* w = s_shell->findWindow(label);
        EXPECT_NE(w, nullptr) << label;
        QWebEnginePage* p = reinterpret_cast<QWebEnginePage*>(w->page());
        EXPECT_EQ(waitFor(p, "window.__HV_IPC__ && window.__HV_IPC__.label"), "\"" + std::string(label) + "\"");
        return p;
    }

    static inline fs::path s_dir;
    static inline PageTable* s_pages = nullptr;
    static inline AppContext* s_ctx = nullptr;
    static inline StartupHooks* s_hooks = nullptr;
    static inline Shell* s_shell = nullptr;
};

TEST_F(ShellTest, PageCallsACommandAndGetsTheAnswer) {
    auto* p = page("main");
    EXPECT_EQ(run(p, "set", "return await __HV_IPC__.invoke('setting_set', {section: 'system', value: {k: 1}})"),
              R"({"ok":null})");
    EXPECT_EQ(run(p, "get", "return await __HV_IPC__.invoke('setting_get', {section: 'system'})"), R"({"ok":{"k":1}})");
    EXPECT_EQ(run(p, "bad", "return await __HV_IPC__.invoke('setting_set', {section: 'ai', value: 1})"),
              R"({"err":"未知设置分区: ai（仅支持 account / system）"})");
    EXPECT_EQ(run(p, "nf", "return await __HV_IPC__.invoke('no_such', {})"), R"({"err":"Command no_such not found"})");
    EXPECT_TRUE(fs::exists(s_dir / "prog/data/setting.json"));
}

TEST_F(ShellTest, EventsReachListeningWindowsOnly) {
    auto* main = page("main");
    auto* behalf = page("behalf_order_x");
    EXPECT_EQ(run(behalf, "listen", "window.__got = []; await __HV_IPC__.listen('ping', (p) => window.__got.push(p)); return 1"),
              R"({"ok":1})");
    EXPECT_EQ(run(main, "emit", "await __HV_IPC__.emit('ping', {n: 1}); await __HV_IPC__.emitTo('behalf_order_x', 'ping', {n: 2}); return 1"),
              R"({"ok":1})");
    EXPECT_EQ(waitFor(behalf, "window.__got.length >= 2 ? window.__got : null"), R"([{"n":1},{"n":2}])");
}

TEST_F(ShellTest, FacilitiesFollowTheWindowsGrant) {
    auto* diy = page("diy_editor");
    auto* behalf = page("behalf_order_x");
    EXPECT_EQ(run(diy, "show", "return await __HV_IPC__.invoke('window.is_visible')"),
              R"({"err":"window.is_visible not allowed on window diy_editor"})");
    EXPECT_EQ(run(diy, "listen", "await __HV_IPC__.listen('x', () => {}); return 1"),
              R"({"err":"event.listen not allowed on window diy_editor"})");
    EXPECT_EQ(run(diy, "cmd", "return await __HV_IPC__.invoke('setting_get', {section: 'account'})"), R"({"ok":null})");
    EXPECT_EQ(run(behalf, "vis", "return await __HV_IPC__.invoke('window.is_visible')"), R"({"ok":true})");
    EXPECT_EQ(run(behalf, "open", "return await __HV_IPC__.invoke('opener.open_url', {url: 'ftp://x'})"),
              R"({"err":"URL not allowed: ftp://x"})");
}

TEST_F(ShellTest, FacilityArgumentsAreReadStrictly) {
    auto* main = page("main");
    // A numeric label once acted on the calling window.
    EXPECT_EQ(run(main, "label", "return await __HV_IPC__.invoke('window.hide', {label: 3})"),
              R"({"err":"invalid args `label` for command `window.hide`: invalid type: integer `3`, expected a string"})");
    EXPECT_TRUE(s_shell->findWindow("main")->isVisible());
    EXPECT_EQ(run(main, "other", "return await __HV_IPC__.invoke('window.is_visible', {label: 'behalf_order_x'})"),
              R"({"ok":true})");
    EXPECT_EQ(run(main, "gone", "return await __HV_IPC__.invoke('window.is_visible', {label: 'nobody'})"),
              R"({"err":"window not found: nobody"})");
    EXPECT_EQ(run(main, "menu", "return await __HV_IPC__.invoke('menu.new', {})"), R"({"err":"menu.new is not supported"})");
}

TEST_F(ShellTest, NothingOffTheAppOriginReachesNativeCode) {
    auto* p = page("main");
    // A cross-origin frame gets neither the bridge nor the channel transport.
    EXPECT_EQ(run(p, "frame", R"(
        const f = document.createElement('iframe');
        f.src = "data:text/html,<script>parent.postMessage(typeof qt + '/' + typeof __HV_IPC__, '*')</script>";
        const got = new Promise((r) => window.addEventListener('message', (e) => r(e.data), {once: true}));
        document.body.appendChild(f);
        return await got;)"),
              R"({"ok":"undefined/undefined"})");
    // The top frame cannot leave the app's origin.
    p->runJavaScript("location.href = 'https://example.invalid/'");
    EXPECT_EQ(run(p, "stay", "await new Promise((r) => setTimeout(r, 300)); return location.origin"), R"({"ok":"hv://app"})");
}

}  // namespace
}  // namespace hv::shell
