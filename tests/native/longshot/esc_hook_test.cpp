// The Esc hook: which raw keys count as an Esc press, what one press does (the
// count, the event to every window once the application is stored), and the X11
// watch against a private Xvfb with keys from XTest.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "../support/fake_app_host.h"
#include "../support/xtest_keys.h"
#include "../support/xvfb.h"
#include "lib/esc_hook.h"
#include "platform/key_hook.h"

namespace hv {
namespace {

using platform::EscFilter;
constexpr uint32_t kA = 0x61;

TEST(EscFilter, CountsEscDownsWithoutAlt) {
    struct Key {
        uint32_t sym;
        bool press;
        bool want;
    };
    struct Case {
        const char* name;
        std::vector<Key> keys;
    } cases[] = {
        {"press_counts_release_not", {{platform::kKeysymEscape, true, true}, {platform::kKeysymEscape, false, false}}},
        {"each_repeat_counts", {{platform::kKeysymEscape, true, true}, {platform::kKeysymEscape, true, true}}},
        {"other_keys_never", {{kA, true, false}, {kA, false, false}}},
        {"alt_held_is_a_system_key",
         {{platform::kKeysymAltL, true, false}, {platform::kKeysymEscape, true, false}, {platform::kKeysymAltL, false, false},
          {platform::kKeysymEscape, true, true}}},
        {"both_alts_must_be_released",
         {{platform::kKeysymAltL, true, false}, {platform::kKeysymAltR, true, false}, {platform::kKeysymAltL, false, false},
          {platform::kKeysymEscape, true, false}, {platform::kKeysymAltR, false, false}, {platform::kKeysymEscape, true, true}}},
    };
    for (const auto& c : cases) {
        EscFilter f;
        for (size_t i = 0; i < c.keys.size(); ++i)
            EXPECT_EQ(f.on_key(c.keys[i].sym, c.keys[i].press), c.keys[i].want) << c.name << " key " << i;
    }
}

// A watch that reports a number of presses, then ends.
class ScriptedWatch : public platform::EscWatch {
public:
    explicit ScriptedWatch(int presses) : m_presses(presses) {}
    void run(const std::function<void()>& on_esc) override {
        for (int i = 0; i < m_presses; ++i) on_esc();
    }
    void stop() override {}

private:
    int m_presses;
};

TEST(EscHook, EventsOnlyAfterTheApplicationIsStoredFirstStoreWins) {
    const uint64_t before = esc_press_count();
    on_esc_pressed();  // no application yet: counted, no event anywhere
    EXPECT_EQ(esc_press_count(), before + 1);

    // The hook keeps the first handle for the rest of the process, as the real
    // application's does: so these hosts must outlive every later test.
    static test::FakeAppHost app, later;
    start_esc_hook_thread(app, [] { return Result<std::unique_ptr<platform::EscWatch>>(std::make_unique<ScriptedWatch>(2)); });
    ASSERT_TRUE(test::wait_until([&] {
        std::lock_guard l(app.mu);
        return app.events.size() == 2;
    }));
    start_esc_hook_thread(later, [] { return Result<std::unique_ptr<platform::EscWatch>>(std::make_unique<ScriptedWatch>(1)); });
    ASSERT_TRUE(test::wait_until([&] { return esc_press_count() == before + 4; }));
    std::lock_guard l(app.mu);
    ASSERT_EQ(app.events.size(), 3u) << "the second handle must be dropped";
    for (const auto& e : app.events) {
        EXPECT_EQ(e.target, "");
        EXPECT_EQ(e.event, "wx-esc-pressed");
        EXPECT_TRUE(e.payload.is_null());
    }
    EXPECT_TRUE(later.events.empty());
    // A desktop without a hook ends the thread quietly.
    start_esc_hook_thread(app, [] { return Result<std::unique_ptr<platform::EscWatch>>(Error{"no hook"}); });
}

TEST(EscWatchX11, RawEscapeFromXTestIsSeenAltEscIsNot) {
    test::Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb did not start";
    auto w = platform::open_esc_watch(x.display().c_str());
    ASSERT_TRUE(w) << w.error_text();
    std::atomic<int> seen{0};
    std::thread t([&] { (*w)->run([&] { ++seen; }); });

    {
        test::XTestKeys keys(x.display());
        const uint8_t esc = keys.keycode_of(platform::kKeysymEscape), alt = keys.keycode_of(platform::kKeysymAltL);
        ASSERT_NE(esc, 0);
        keys.tap(esc);
        EXPECT_TRUE(test::wait_until([&] { return seen == 1; }));
        if (alt) {
            keys.key(alt, true), keys.tap(esc), keys.key(alt, false);
            keys.tap(esc);
            EXPECT_TRUE(test::wait_until([&] { return seen == 2; }));
            EXPECT_EQ(seen, 2) << "Alt+Esc counted";
        }
    }
    (*w)->stop();
    t.join();
}

}  // namespace
}  // namespace hv
