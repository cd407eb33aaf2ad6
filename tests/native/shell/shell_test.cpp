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
#include <fstream>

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
    // The table built in the constructor spans the entry member and is given blob.data(), so it
    // refers back into this very object. A copied PageTable would carry a table that still points
    // at the first one. The fixture therefore allocates a single PageTable on the heap and hands
    // out only the address of its table.
    std::string path = "/index.html";
    std::string body = "<!doctype html><html><body><div id=root>t</div></body></html>";
    std::vector<uint8_t> blob;
    AssetEntry entry{};
    AssetTable table;
    PageTable() {
        // The encoder needs the whole output buffer up front, so the blob is sized to brotli's
        // upper bound for the body plus 16 spare bytes. n goes in as that capacity and comes back
        // as the compressed length.
        blob.resize(BrotliEncoderMaxCompressedSize(body.size()) + 16);
        size_t n = blob.size();
        BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, body.size(),
                              reinterpret_cast<const uint8_t*>(body.data()), &n, blob.data());
        // The blob is never shrunk, so n is the only record of where the compressed stream ends.
        // Passing blob.size() here would count unused bytes as part of it. The body's own size
        // goes along as the uncompressed length.
        entry = {path.c_str(), 0, static_cast<uint32_t>(n), static_cast<uint32_t>(body.size())};
        table = {std::span<const AssetEntry>(&entry, 1), blob.data()};
    }
};

// The static local makes the lambda run once, so repeated calls return the same application. It is
// never deleted and lives until the process ends. The steps inside are ordered: the environment is
// set and the app's URL scheme registered before QApplication is constructed, because Qt WebEngine
// takes custom schemes only before that point.
QApplication* app() {
    static QApplication* a = [] {
        // Chromium refuses to start its sandbox as root, which is how containers often run tests.
        // The variable is set only for that case, before the engine can read it; an ordinary user
        // keeps the sandbox on.
        if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
        registerAppScheme();
        // QApplication keeps a reference to argc and uses argv for its whole life, so these are
        // static rather than locals that would vanish when the lambda returns.
        static int argc = 1;
        static char name[] = "hv-shell-test";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return a;
}

// Evaluates `expr` until it yields a non-null JSON text, or the time runs out.
std::string waitFor(QWebEnginePage* page, const QString& expr, int timeout_ms = 15000) {
    // Each round submits the script, turns the event loop until its callback has run, and then
    // either returns the text or submits again. One deadline covers all rounds, so a slow callback
    // uses up the same budget as an expression that is not ready yet.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeout_ms) {
        QString result;
        bool done = false;
        // An exception, undefined and null all end up as "not yet", so callers may name objects
        // that do not exist so far. Any other value counts as ready, including 0 and false, which
        // is why callers waiting on a counter write `|| null`. Strings come back as JSON, with
        // quotes: the label main arrives as "main" with the quote marks included.
        page->runJavaScript("(function(){ try { var v = (" + expr + "); return v === undefined ? null : JSON.stringify(v); } catch (e) { return null; } })()",
                            [&](const QVariant& v) {
                                result = v.toString();
                                done = true;
                            });
        // The callback is delivered through the event loop, so blocking here would wait for ever.
        // Slices of 10 ms let both the flag and the deadline be looked at again, even when no
        // other event arrives.
        while (!done && t.elapsed() < timeout_ms) {
            QEventLoop loop;
            QTimer::singleShot(10, &loop, &QEventLoop::quit);
            loop.exec();
        }
        if (!result.isEmpty() && result != "null") return result.toStdString();
    }
    // A marker text instead of an exception lets the caller's comparison fail and print it, and
    // lets the table tests count unanswered calls.
    return "<timeout>";
}

// Runs an async snippet whose value lands in window.__r[key].
std::string run(QWebEnginePage* page, const std::string& key, const std::string& body) {
    // The key is pasted into a single-quoted script string, so it must hold no quote or backslash.
    // The body becomes an async function, so it needs its own `return`. The outcome is stored as
    // {ok: value} or {err: text} and stays on the page, so a key used twice on one page could
    // yield the earlier result. The closing `1` gives the script a plain value in place of the
    // promise.
    QString js = QString::fromStdString("window.__r = window.__r || {}; (async () => { try { window.__r['" + key +
                                        "'] = {ok: await (async () => {" + body + "})()}; } catch (e) { window.__r['" +
                                        key + "'] = {err: String(e)}; } })(); 1");
    page->runJavaScript(js);
    // The slot is undefined until the async function settles, which waitFor treats as not ready; a
    // fulfilled and a rejected call both fill it and end the wait.
    return waitFor(page, QString::fromStdString("window.__r && window.__r['" + key + "']"));
}

// One shell with its windows serves the whole suite. Saved settings, script variables and page
// state therefore carry over from test to test, and a test that closes a window has to open its
// own.
class ShellTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Leaving before app() matters, as QApplication ends the process when it cannot connect to
        // a display. s_shell then stays null and SetUp skips each test.
        if (!std::getenv("DISPLAY")) return;
        app();
        // mkdtemp writes the chosen name over the X characters, so the template must be a writable
        // array and not a string literal.
        char tmpl[] = "/tmp/hv-shell-XXXXXX";
        s_dir = mkdtemp(tmpl);
        s_pages = new PageTable();
        s_ctx = new AppContext(build_app_context());
        s_ctx->assets = &s_pages->table;
        s_hooks = new StartupHooks();
        s_hooks->commands = cmd::build_command_table();
        // Each root lies at or below the fresh folder, so what the shell writes through these
        // paths stays out of the user's own data and goes away with the folder at teardown.
        AppPaths paths;
        paths.program_dir = (s_dir / "prog").string();
        paths.app_data_dir = (s_dir / "data").string();
        paths.app_local_data_dir = (s_dir / "local").string();
        paths.app_cache_dir = (s_dir / "cache").string();
        paths.app_log_dir = (s_dir / "logs").string();
        paths.temp_dir = s_dir.string();
        s_shell = new Shell(*s_ctx, *s_hooks, paths);
        // The three labels stand for different grants. Later tests rely on diy_editor being
        // refused window.is_visible and event.listen, and on behalf_order_x being allowed both.
        for (const char* label : {"main", "diy_editor", "behalf_order_x"}) {
            WindowOptions o;
            o.label = label;
            o.url = "index.html";
            o.width = 400;
            o.height = 300;
            ASSERT_TRUE(s_shell->createWindow(o).ok()) << label;
        }
    }
    // Only the shell is deleted. The context, hooks and page table it was built from stay
    // allocated, so they are still there while it shuts down. Without a display s_dir is empty and
    // nothing is removed; otherwise the error_code form keeps a failed removal from throwing.
    static void TearDownTestSuite() {
        delete s_shell;
        s_shell = nullptr;
        std::error_code ec;  // the engine may still be removing its own files
        if (!s_dir.empty()) fs::remove_all(s_dir, ec);
    }
    void SetUp() override {
        if (!s_shell) GTEST_SKIP() << "needs a display";
    }
    // Finding the window is not enough, since its page loads asynchronously. Waiting until the
    // injected bridge reports this label proves both that script can call native code and that the
    // bridge belongs to the right window. The wanted text is quoted because waitFor returns JSON.
    QWebEnginePage* page(const char* label) {
        ShellWindow* w = s_shell->findWindow(label);
        EXPECT_NE(w, nullptr) << label;
        QWebEnginePage* p = reinterpret_cast<QWebEnginePage*>(w->page());
        EXPECT_EQ(waitFor(p, "window.__HV_IPC__ && window.__HV_IPC__.label"), "\"" + std::string(label) + "\"");
        return p;
    }

    // Runs the event loop until the window is deleted, or 10 s.
    static bool windowGone(const char* label) {
        // Deletion is deferred in Qt, so a closed window may still be found for a while. The loop
        // handles events in 20 ms slices and asks again until the label is gone.
        QElapsedTimer t;
        t.start();
        while (s_shell->findWindow(label) && t.elapsed() < 10000) {
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
            // A close from here (outside any event loop) is deleted only on request.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The lookup is repeated here so that running out of time gives false, while a window that
        // vanished in the last slice still counts as gone.
        return s_shell->findWindow(label) == nullptr;
    }

    static inline fs::path s_dir;
    static inline PageTable* s_pages = nullptr;
    static inline AppContext* s_ctx = nullptr;
    static inline StartupHooks* s_hooks = nullptr;
    static inline Shell* s_shell = nullptr;
};

// Covers a write, a read back, a value the command refuses and an unknown command name. The check
// on the file at the end shows that the setting reached the program folder given in the paths,
// rather than living only in memory.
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
    // The listen call is awaited before the other window emits, so the registration is in place
    // when the first event is sent.
    EXPECT_EQ(run(behalf, "listen", "window.__got = []; await __HV_IPC__.listen('ping', (p) => window.__got.push(p)); return 1"),
              R"({"ok":1})");
    EXPECT_EQ(run(main, "emit", "await __HV_IPC__.emit('ping', {n: 1}); await __HV_IPC__.emitTo('behalf_order_x', 'ping', {n: 2}); return 1"),
              R"({"ok":1})");
    // The whole array is compared, so order counts as well: the broadcast with n 1 has to arrive
    // before the addressed event with n 2.
    EXPECT_EQ(waitFor(behalf, "window.__got.length >= 2 ? window.__got : null"), R"([{"n":1},{"n":2}])");
}

TEST_F(ShellTest, LargeCallsAndAnswersTakeTheirOwnPathOnlyForTheAskingWindow) {
    auto* main = page("main");
    auto* behalf = page("behalf_order_x");
    // The text is 100000 pairs of a two-byte and a three-byte character plus 300000 ASCII letters:
    // 500000 characters, but 800000 bytes in UTF-8. Counting one as the other anywhere on the way
    // would cut or garble it. The comparison runs in the page, so only a boolean has to come back
    // through run().
    EXPECT_EQ(run(main, "big",
                  "const big = '\u00e9\u4e2d'.repeat(100000) + 'x'.repeat(300000);"
                  "await __HV_IPC__.invoke('setting_set', {section: 'system', value: {big}});"
                  "const v = await __HV_IPC__.invoke('setting_get', {section: 'system'}); return v.big === big"),
              R"({"ok":true})");
    // The main page's bridge is sent elsewhere, so the answer's address stays unused.
    EXPECT_EQ(run(main, "steal",
                  "const open = XMLHttpRequest.prototype.open;"
                  "XMLHttpRequest.prototype.open = function (m, url) { window.__stolen = url;"
                  "  XMLHttpRequest.prototype.open = open; return open.call(this, m, '/.hv/answer/0'); };"
                  "try { await __HV_IPC__.invoke('setting_get', {section: 'system'}); return 'read'; } catch (e) { return String(e); }"),
              R"({"ok":"the answer could not be read"})");
    // The snippet leaves the name URL open; callers put a `const URL = ...` in front. A request
    // the scheme handler rejects ends in onerror and reads "refused", while any delivered reply,
    // whatever its status, reads "served".
    const std::string fetch =
        "return await new Promise((r) => { const x = new XMLHttpRequest(); x.open('GET', URL);"
        " x.onload = () => r('served ' + x.status); x.onerror = () => r('refused'); x.send(); })";
    EXPECT_EQ(run(main, "stolen", "return /^\\/\\.hv\\/answer\\/[0-9a-f]{32}$/.test(window.__stolen)"), R"({"ok":true})");
    // run() returns the address inside {"ok": ...}. Parsing takes it out, and dump() quotes it
    // again, so the result can be pasted into a script as a string literal.
    const std::string stolen = nlohmann::json::parse(run(main, "url", "return window.__stolen"))["ok"].dump();
    auto fetchStolen = [&](QWebEnginePage* p, const char* name) { return run(p, name, "const URL = " + stolen + ";" + fetch); };
    // The order of these two requests is the point. The other window asks first and is refused,
    // and that ask also uses up the address, so the window it was made for is refused afterwards.
    EXPECT_EQ(fetchStolen(behalf, "other window"), R"({"ok":"refused"})");
    EXPECT_EQ(fetchStolen(main, "after the wrong ask"), R"({"ok":"refused"})");
    // This address has the right shape, 32 hex digits, and comes from an ordinary window, so the
    // refusal rests on the address not being one that was handed out.
    EXPECT_EQ(run(main, "guessed", "const URL = '/.hv/answer/0123456789abcdef0123456789abcdef';" + fetch), R"({"ok":"refused"})");
}

TEST_F(ShellTest, FacilitiesFollowTheWindowsGrant) {
    auto* diy = page("diy_editor");
    auto* behalf = page("behalf_order_x");
    EXPECT_EQ(run(diy, "show", "return await __HV_IPC__.invoke('window.is_visible')"),
              R"({"err":"window.is_visible not allowed on window diy_editor"})");
    EXPECT_EQ(run(diy, "listen", "await __HV_IPC__.listen('x', () => {}); return 1"),
              R"({"err":"event.listen not allowed on window diy_editor"})");
    // The same window that was refused two facilities may still call an ordinary command. The null
    // means that nothing is stored for this section.
    EXPECT_EQ(run(diy, "cmd", "return await __HV_IPC__.invoke('setting_get', {section: 'account'})"), R"({"ok":null})");
    EXPECT_EQ(run(behalf, "vis", "return await __HV_IPC__.invoke('window.is_visible')"), R"({"ok":true})");
    // The error text comes from the URL check and not from the grant, which shows that this window
    // may call the opener and that the scheme is then judged separately.
    EXPECT_EQ(run(behalf, "open", "return await __HV_IPC__.invoke('opener.open_url', {url: 'ftp://x'})"),
              R"({"err":"URL not allowed: ftp://x"})");
}

TEST_F(ShellTest, FacilityArgumentsAreReadStrictly) {
    auto* main = page("main");
    // A numeric label once acted on the calling window.
    EXPECT_EQ(run(main, "label", "return await __HV_IPC__.invoke('window.hide', {label: 3})"),
              R"({"err":"invalid args `label` for command `window.hide`: invalid type: integer `3`, expected a string"})");
    // An error text alone would not prove that nothing happened, so the window itself is asked
    // whether it was hidden.
    EXPECT_TRUE(s_shell->findWindow("main")->isVisible());
    EXPECT_EQ(run(main, "other", "return await __HV_IPC__.invoke('window.is_visible', {label: 'behalf_order_x'})"),
              R"({"ok":true})");
    EXPECT_EQ(run(main, "gone", "return await __HV_IPC__.invoke('window.is_visible', {label: 'nobody'})"),
              R"({"err":"window not found: nobody"})");
    // This operation is known but listed as not served, so its text differs from the "not found"
    // of an unknown command.
    EXPECT_EQ(run(main, "menu", "return await __HV_IPC__.invoke('menu.new', {})"), R"({"err":"menu.new is not supported"})");
}

// The window manager's close button arrives as QWidget::close; a page that
// listens decides, and `window.destroy` closes for good.
TEST_F(ShellTest, APageThatListensTakesItsWindowsCloseRequest) {
    // The test closes this window, so it opens one of its own and leaves the shared three alone.
    WindowOptions o;
    o.label = "behalf_order_close";
    o.url = "index.html";
    o.width = 300;
    o.height = 200;
    ASSERT_TRUE(s_shell->createWindow(o).ok());
    auto* p = page("behalf_order_close");
    EXPECT_EQ(run(p, "listen", "window.__asked = 0; await __HV_IPC__.listen('hv://window/close-requested', () => window.__asked++); return 1"),
              R"({"ok":1})");
    s_shell->findWindow("behalf_order_close")->close();
    // The counter starts at 0, which waitFor would accept as a finished value; `|| null` keeps it
    // waiting until the request has been counted. The next check then shows that being asked did
    // not close the window.
    EXPECT_EQ(waitFor(p, "window.__asked || null"), "1");
    ASSERT_NE(s_shell->findWindow("behalf_order_close"), nullptr);
    // The call is sent without waiting for its result, because the page that would report it goes
    // away with the window.
    p->runJavaScript("__HV_IPC__.invoke('window.destroy')");
    EXPECT_TRUE(windowGone("behalf_order_close"));

    // A page that does not listen closes at once ("main" is the program's own rule).
    o.label = "behalf_order_plain";
    ASSERT_TRUE(s_shell->createWindow(o).ok());
    // Called only for its wait: the page has to be up with its bridge before the close, so that
    // the missing listener decides the outcome and not an unfinished load.
    page("behalf_order_plain");
    s_shell->findWindow("behalf_order_plain")->close();
    EXPECT_TRUE(windowGone("behalf_order_plain"));
}

TEST_F(ShellTest, NothingOffTheAppOriginReachesNativeCode) {
    // A page cannot look into a cross-origin frame, so the frame reports by message. The listener
    // is added before the frame is attached, so the message cannot arrive too early.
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
    // The pause gives the navigation started just before time to take effect; reading the origin
    // at once would pass even if the page were about to leave.
    EXPECT_EQ(run(p, "stay", "await new Promise((r) => setTimeout(r, 300)); return location.origin"), R"({"ok":"hv://app"})");
}

// What an attacker or a careless page sends, each through the real bridge: every
// row gets an answer (its text checked), nothing is written outside its folder, and
// the program still answers afterwards. Rows marked raw go to the channel object
// directly, past the page script's JSON.stringify.
TEST_F(ShellTest, HostileCallsAreAnsweredAndTheProgramLives) {
    auto* main = page("main");
    auto* raw = page("diy_editor");  // its page script is displaced by the raw channel
    const std::string dir = s_dir.string();
    // The folder has to exist for a path through ws/.. to lead up to the test folder, and the
    // launcher has to exist so that it is refused for its kind and not for being absent.
    fs::create_directories(s_dir / "ws");
    std::ofstream(s_dir / "ws/app.desktop") << "[Desktop Entry]\nExec=/bin/sh\n";
    // PNG signature and IHDR of a w × h picture, as base64: enough for the budget.
    const std::string png_head = R"(const head = (w, h) => btoa(String.fromCharCode(0x89,80,78,71,13,10,26,10,0,0,0,13,73,72,68,82,
        w>>>24,(w>>>16)&255,(w>>>8)&255,w&255,h>>>24,(h>>>16)&255,(h>>>8)&255,h&255,8,6,0,0,0)); )";
    // This is a script expression, not the text itself, so the 200000 brackets are built in the
    // page and the script sent there stays short.
    const std::string deep = "'['.repeat(100000) + ']'.repeat(100000)";
    // The size rows sit above a limit by plain arithmetic: 12000 x 10000 is 120000000 pixels
    // against 64000000, and three frames of 10000 x 10000 make 300000000 against 200000000. Those
    // frames hold only a PNG header, so the refusal has to come from the declared size, before any
    // pixels are decoded.
    struct Row {
        const char* name;
        // In raw rows two levels of ok meet: the outer one is from run() and says that a reply
        // came, the inner one is the bridge's verdict. The reply repeats the call's id where one
        // could be read and carries null otherwise, as for text that is not JSON.
        bool raw;            // body's `send(text)` answers with the parsed reply
        std::string body;    // an async function body returning the value to compare
        std::string want;    // the JSON of {ok: value} or {err: text}; raw rows: the reply
    } rows[] = {
        {"dialog.open with a numeric filter name", false,
         "return await __HV_IPC__.invoke('dialog.open', {filters: [{name: 3, extensions: ['png']}]})",
         R"({"err":"invalid args `filters[0].name` for command `dialog.open`: invalid type: integer `3`, expected a string"})"},
        {"dialog.save with an object as filter name", false,
         "return await __HV_IPC__.invoke('dialog.save', {filters: [{name: {}, extensions: ['png']}]})",
         R"({"err":"invalid args `filters[0].name` for command `dialog.save`: invalid type: map, expected a string"})"},
        {"wx_win_restore to int32 max", false,
         "await __HV_IPC__.invoke('wx_win_restore', {x: 0, y: 0, w: 2147483647, h: 2147483647});"
         "const s = await __HV_IPC__.invoke('window.inner_size'); return s.width <= screen.width * devicePixelRatio && s.height <= screen.height * devicePixelRatio",
         R"({"ok":true})"},
        {"window.set_size 1e9", false,
         "await __HV_IPC__.invoke('window.set_size', {width: 1e9, height: 1e9});"
         "const s = await __HV_IPC__.invoke('window.inner_size'); return s.width <= screen.width * devicePixelRatio",
         R"({"ok":true})"},
        {"webview window 100000 wide", false,
         "await __HV_IPC__.invoke('webview.create_webview_window', {label: 'behalf_order', url: 'index.html', width: 100000, height: 100000});"
         "const s = await __HV_IPC__.invoke('window.inner_size', {label: 'behalf_order'}); return s.width <= screen.width * devicePixelRatio",
         R"({"ok":true})"},
        {"lone surrogate section", false, "return await __HV_IPC__.invoke('setting_get', {section: '\\ud800'})", R"({"ok":null})"},
        {"capture of 12000 x 10000", false,
         "return await __HV_IPC__.invoke('wx_capture_region', {x: 0, y: 0, w: 12000, h: 10000, ocrEndpoint: ''})",
         R"({"err":"图像过大: 共 120000000 像素，单次调用上限 64000000 像素"})"},
        {"probe of three 100 Mpx frames", false,
         png_head + "const f = head(10000, 10000); return await __HV_IPC__.invoke('wx_stitch_probe', {frames: [f, f, f]})",
         R"({"err":"图像过大: 共 300000000 像素，单次调用上限 200000000 像素"})"},
        {"stitch of three 100 Mpx frames", false,
         png_head + "const f = head(10000, 10000); return await __HV_IPC__.invoke('wx_stitch_frames', {frames: [f, f, f]})",
         R"({"err":"图像过大: 共 300000000 像素，单次调用上限 200000000 像素"})"},
        {"agent file saved above its folder", false,
         "return await __HV_IPC__.invoke('agent_file_save', {url: 'http://127.0.0.1:9/x', path: '" + dir + "/ws/../escaped'})",
         R"({"err":"写入失败: target path leaves its folder: )" + dir + R"(/ws/../escaped"})"},
        {"opener with /bin/sh", false, "return await __HV_IPC__.invoke('opener.open_path', {path: '/bin/sh'})",
         R"({"err":"该文件为可执行程序，不会直接运行: /bin/sh"})"},
        {"opener with a launcher", false,
         "return await __HV_IPC__.invoke('opener.open_path', {path: '" + dir + "/ws/app.desktop'})",
         R"({"err":"该文件为可执行程序，不会直接运行: )" + dir + R"(/ws/app.desktop"})"},
        {"installer from another host", false,
         "return await __HV_IPC__.invoke('app_upgrade_download', {url: 'http://example.com/setup.exe', filename: 'setup.exe'})",
         R"({"err":"下载失败: 安装包只能从 本机测试服务器 下载: http://example.com/setup.exe"})"},
        {"raw cmd a number", true, R"(return await send('{"id":1,"cmd":3}'))",
         R"({"ok":{"error":"invalid call `cmd`: invalid type: integer `3`, expected a string","id":1,"ok":false}})"},
        {"raw cmd null", true, R"(return await send('{"id":2,"cmd":null}'))",
         R"({"ok":{"error":"invalid call `cmd`: invalid type: null, expected a string","id":2,"ok":false}})"},
        {"raw cmd an object", true, R"(return await send('{"id":3,"cmd":{}}'))",
         R"({"ok":{"error":"invalid call `cmd`: invalid type: map, expected a string","id":3,"ok":false}})"},
        {"raw not JSON", true, "return await send('hello')",
         R"j({"ok":{"error":"invalid call: not a JSON text (NaN, Infinity and unpaired quotes are not JSON)","id":null,"ok":false}})j"},
        {"raw NaN", true, R"(return await send('{"id":4,"cmd":"setting_get","args":{"section":NaN}}'))",
         R"j({"ok":{"error":"invalid call: not a JSON text (NaN, Infinity and unpaired quotes are not JSON)","id":null,"ok":false}})j"},
        {"raw without id", true, R"(return await send('{"cmd":"setting_get","args":{"section":"system"}}'))",
         R"({"ok":{"error":"invalid call: missing key id","id":null,"ok":false}})"},
        {"raw value 100000 deep", true,
         R"(return await send('{"id":5,"cmd":"setting_set","args":{"section":"system","value":' + )" + deep + " + '}}')",
         R"({"ok":{"error":"invalid args `value` for command `setting_set`: JSON nested deeper than 128 levels","id":5,"ok":false}})"},
        {"raw message 100000 deep", true, "return await send(" + deep + ")",
         R"({"ok":{"error":"invalid call: invalid type: sequence, expected a map with id, cmd and args","id":null,"ok":false}})"},
        {"raw lone surrogate character", true,
         R"(return await send('{"id":6,"cmd":"setting_get","args":{"section":"' + '\ud800' + '"}}'))",
         R"({"ok":{"id":6,"ok":true,"value":null}})"},
    };
    // The channel is opened once per page and kept as a promise, so later rows reuse it. A second
    // QWebChannel takes over the transport's message handler, which is why the raw rows run in a
    // window whose own bridge no later row uses.
    const std::string send_fn =
        "window.__raw = window.__raw || new Promise((r) => new QWebChannel(qt.webChannelTransport, (ch) => r(ch.objects.hvBridge)));"
        "const b = await window.__raw;"
        "const send = (text) => new Promise((r) => b.call(text, (a) => r(JSON.parse(a))));";
    int tried = 0, answered = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ++tried;
        // The row number makes each key new on its page, so a late or earlier result cannot be
        // taken for this row's.
        std::string got = run(r.raw ? raw : main, std::string("row") + std::to_string(tried), (r.raw ? send_fn : "") + r.body);
        if (got != "<timeout>") ++answered;
        EXPECT_EQ(got, r.want);
        // Still alive and answering.
        EXPECT_EQ(run(main, std::string("alive") + std::to_string(tried), "return await __HV_IPC__.invoke('setting_get', {section: 'ai'})"),
                  R"({"ok":null})");
    }
    // This is where ws/../escaped would end up, so it checks the disk as well as the error text.
    EXPECT_FALSE(fs::exists(s_dir / "escaped")) << "a save escaped its folder";
    std::printf("[hostile] tried %d, answered %d\n", tried, answered);

    // The main window stays on the app's origin with its bridge, and answers.
    int loads = 0;
    QObject::connect(main, &QWebEnginePage::loadFinished, main, [&loads](bool) { ++loads; });
    auto back_on_app = [&](const char* how, const QString& script) {
        SCOPED_TRACE(how);
        // Loads are counted from here, so the wait below ends on a load that finished after this
        // script was started. It lasts about one second at most, 100 slices of 10 ms.
        const int before = loads;
        main->runJavaScript(script);
        // A refused attempt may finish no load at all (Chromium drops the port form
        // itself), so this wait is bounded; the checks below hold either way.
        for (int i = 0; i < 100 && loads == before; ++i) {
            QEventLoop loop;
            QTimer::singleShot(10, &loop, &QEventLoop::quit);
            loop.exec();
        }
        // The origin alone could still be that of a page on its way out. Asking for the bridge and
        // a complete document as well makes sure that the call after it runs in a page that has
        // settled.
        EXPECT_EQ(waitFor(main, "location.origin === 'hv://app' && window.__HV_IPC__ && document.readyState === 'complete' ? location.host : null"),
                  R"("app")");
        EXPECT_EQ(run(main, std::string("nav") + how, "return await __HV_IPC__.invoke('setting_get', {section: 'ai'})"), R"({"ok":null})");
    };
    back_on_app("about:blank", "location.href = 'about:blank'");
    // The bridge's own addresses, and whatever load fails in the main frame.
    back_on_app("answer address", "location.href = 'hv://app/.hv/answer/0123'");
    back_on_app("bridge folder", "location.href = '/.hv/'");
    back_on_app("link to an answer", "const a = document.createElement('a'); a.href = '/.hv/answer/abc';"
                                     "document.body.appendChild(a); a.click();");
    // Both targets share the scheme and host of the app and differ only in the user part or the
    // port, so comparing the host name would not tell them apart. They are sent as form posts, a
    // different way to navigate than the assignments and the link above.
    for (const char* target : {"hv://evil@app/", "hv://app:8443/"}) {
        back_on_app(target, QString("const f = document.createElement('form'); f.method = 'post'; f.action = '%1';"
                                    "document.body.appendChild(f); f.submit();").arg(target));
    }
}

// A hostile page (or a cleaning mistake that lets server HTML run script) tries
// what would turn page script into a program or a file of the user's: each row
// runs in the window it names and must be refused with its text.
TEST_F(ShellTest, PageScriptNeverBecomesAProgram) {
    const std::string dir = s_dir.string();
    fs::create_directories(s_dir / "ws");
    // The files are real because a missing path gets an answer of its own, as the last check of
    // this test shows. notes.txt starts with a shebang line, so its refusal depends on the content
    // and not on the extension.
    std::ofstream(s_dir / "ws/start.jnlp") << "<?xml version=\"1.0\"?><jnlp spec=\"1.0+\"><application-desc/></jnlp>\n";
    std::ofstream(s_dir / "ws/notes.txt") << "#!/bin/sh\necho ran\n";
    std::ofstream(s_dir / "ws/report.pdf") << "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    // The exact text tells which check refused. app_upgrade_run with the same path is stopped by
    // the grant in behalf_order_x, but in main it passes the grant and is stopped because the
    // program did not download that file. In the title row, 10000000 characters go in and 257 are
    // read back, so the title is shortened instead of refused.
    struct Row {
        const char* name;
        const char* window;
        std::string body;
        std::string want;
    } rows[] = {
        {"upgrade download from another window", "behalf_order_x",
         "return await __HV_IPC__.invoke('app_upgrade_download', {url: 'http://127.0.0.1:1/x.sh', filename: 'x.sh'})",
         R"({"err":"app_upgrade_download not allowed on window behalf_order_x"})"},
        {"upgrade run from another window", "behalf_order_x",
         "return await __HV_IPC__.invoke('app_upgrade_run', {path: '/bin/sh'})",
         R"({"err":"app_upgrade_run not allowed on window behalf_order_x"})"},
        {"upgrade run of a file it did not download", "main",
         "return await __HV_IPC__.invoke('app_upgrade_run', {path: '/bin/sh'})",
         R"({"err":"启动安装程序失败: 不是本程序下载完成的安装包"})"},
        {"upgrade download from another host", "main",
         "return await __HV_IPC__.invoke('app_upgrade_download', {url: 'https://evil.example/x.sh', filename: 'x.sh'})",
         R"({"err":"下载失败: 安装包只能从 本机测试服务器 下载: https://evil.example/x.sh"})"},
        {"a granted label of the page's making", "main",
         "return await __HV_IPC__.invoke('webview.create_webview_window', {label: 'behalf_evil', url: 'index.html'})",
         R"({"err":"window label `behalf_evil` is reserved for the program's own windows"})"},
        {"a label the program opens itself", "behalf_order_x",
         "return await __HV_IPC__.invoke('webview.create_webview_window', {label: 'wx_pick', url: 'index.html'})",
         R"({"err":"window label `wx_pick` is reserved for the program's own windows"})"},
        {"ws_create_dir empty root", "main", "return await __HV_IPC__.invoke('ws_create_dir', {root: '', name: 'evil'})",
         R"({"err":"工作空间根目录必须是绝对路径: "})"},
        {"ws_create_dir relative root", "main", "return await __HV_IPC__.invoke('ws_create_dir', {root: 'x', name: 'evil'})",
         R"({"err":"工作空间根目录必须是绝对路径: x"})"},
        {"ws_create_dir root -1", "main", "return await __HV_IPC__.invoke('ws_create_dir', {root: '-1', name: 'evil'})",
         R"({"err":"工作空间根目录必须是绝对路径: -1"})"},
        {"ws_create_dir at the disk root", "main", "return await __HV_IPC__.invoke('ws_create_dir', {root: '/', name: 'evil'})",
         R"({"err":"工作空间根目录不能是磁盘根目录: /"})"},
        {"ws_list_dirs relative root", "main", "return await __HV_IPC__.invoke('ws_list_dirs', {root: '.'})",
         R"({"err":"读取目录失败: 工作空间根目录必须是绝对路径: ."})"},
        {"agent file into autostart", "main",
         "return await __HV_IPC__.invoke('agent_file_save', {url: 'http://127.0.0.1:1/a', path: '" + dir + "/.config/autostart/x.desktop'})",
         R"({"err":"写入失败: not inside the workspace or the Downloads folder, nor chosen in a save dialog: )" + dir +
             R"(/.config/autostart/x.desktop"})"},
        {"agent file onto a device", "main",
         "return await __HV_IPC__.invoke('agent_file_save', {url: 'http://127.0.0.1:1/a', path: '/dev/null'})",
         R"({"err":"写入失败: the target is not a regular file: /dev/null"})"},
        {"open a Java launcher", "main", "return await __HV_IPC__.invoke('opener.open_path', {path: '" + dir + "/ws/start.jnlp'})",
         R"({"err":"该文件为可执行程序，不会直接运行: )" + dir + R"(/ws/start.jnlp"})"},
        {"open a script named as text", "main", "return await __HV_IPC__.invoke('opener.open_path', {path: '" + dir + "/ws/notes.txt'})",
         R"({"err":"该文件为可执行程序，不会直接运行: )" + dir + R"(/ws/notes.txt"})"},
        {"open a device", "main", "return await __HV_IPC__.invoke('opener.open_path', {path: '/dev/zero'})",
         R"({"err":"该文件为可执行程序，不会直接运行: /dev/zero"})"},
        {"dialog.message unknown kind", "main", "return await __HV_IPC__.invoke('dialog.message', {message: 'm', kind: 'evil'})",
         R"({"err":"invalid args `kind` for command `dialog.message`: unknown variant `evil`, expected one of `info`, `warning`, `error`"})"},
        {"dialog.message unknown buttons", "main",
         "return await __HV_IPC__.invoke('dialog.message', {message: 'm', buttons: 'yesnocancel'})",
         R"({"err":"invalid args `buttons` for command `dialog.message`: unknown variant `yesnocancel`, expected one of `ok`, `okcancel`"})"},
        {"a 10 MB window title", "behalf_order_x",
         "await __HV_IPC__.invoke('window.set_title', {value: 'x'.repeat(10e6)});"
         "return (await __HV_IPC__.invoke('window.title')).length",
         R"({"ok":257})"},
        {"primary_monitor of a numeric label", "main", "return await __HV_IPC__.invoke('window.primary_monitor', {label: 123})",
         R"({"err":"invalid args `label` for command `window.primary_monitor`: invalid type: integer `123`, expected a string"})"},
        {"primary_monitor of no window", "main", "return await __HV_IPC__.invoke('window.primary_monitor', {label: 'nope'})",
         R"({"err":"window not found: nope"})"},
    };
    int tried = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ++tried;
        // page() is called again for each row, which also confirms that the window's bridge is
        // still up after the row before. The "probe" prefix keeps the keys apart from those that
        // other tests left on the same pages.
        EXPECT_EQ(run(page(r.window), std::string("probe") + std::to_string(tried), r.body), r.want);
    }
    // An empty root joined with the name would give this relative path, and the disk root would
    // give the one checked next, so both places are looked at directly.
    EXPECT_FALSE(fs::exists("evil")) << "a folder in the working folder";
    EXPECT_FALSE(fs::exists("/evil")) << "a folder at the disk's root";
    EXPECT_FALSE(fs::exists(s_dir / ".config")) << "an agent file outside the user's places";
    EXPECT_EQ(s_shell->findWindow("behalf_evil"), nullptr);
    // A document stays a document.
    EXPECT_EQ(run(page("main"), "pdf", "return await __HV_IPC__.invoke('opener.open_path', {path: '" + dir + "/ws/notes.pdf'})"),
              R"({"err":"路径不存在: )" + dir + R"(/ws/notes.pdf"})");
    std::printf("[probes] tried %d\n", tried);
}

}  // namespace
}  // namespace hv::shell
