// The one-use slots of large answers: served once, to the asking window
// only, after its claim, and never after their life.
#include "lib/handoff_store.h"

#include <gtest/gtest.h>

#include <string>

namespace hv {
namespace {

using namespace std::chrono_literals;
using Clock = HandoffStore::Clock;

// The tests drive a store through put, claim and take with times counted from one t0, so the 15 s
// life passes without waiting. Tokens come from a predictable source instead of a random one: 31
// zeros and a letter. What a step did is read from the next claim or take and from size().
struct Fixture {
    int n = 0;
    HandoffStore store{[this] {
                           std::string t(32, '0');
                           // The letters run from a to f and start again: n = 0 gives 'a', 5 gives
                           // 'f', 6 gives 'a'.
                           t.back() = static_cast<char>('a' + n++ % 6);
                           return t;
                       },
                       15s};
    Clock::time_point t0 = Clock::now();
};

TEST(HandoffStore, ServesTheOwnersClaimedSlotOnce) {
    Fixture f;
    std::string tok = f.store.put("main", "{\"big\":1}", f.t0);
    EXPECT_FALSE(f.store.take(tok, f.t0)) << "unclaimed";
    ASSERT_TRUE(f.store.claim(tok, "main", f.t0 + 1s));
    EXPECT_FALSE(f.store.claim(tok, "main", f.t0 + 1s)) << "a second claim";
    auto slot = f.store.take(tok, f.t0 + 2s);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->owner, "main");
    EXPECT_EQ(slot->payload, "{\"big\":1}");
    EXPECT_FALSE(f.store.take(tok, f.t0 + 2s)) << "a second take";
    EXPECT_EQ(f.store.size(), 0u);
}

TEST(HandoffStore, AnotherWindowsClaimIsRefusedAndFreesTheSlot) {
    Fixture f;
    std::string tok = f.store.put("main", "secret", f.t0);
    EXPECT_FALSE(f.store.claim(tok, "popup_1", f.t0));
    EXPECT_FALSE(f.store.claim(tok, "main", f.t0)) << "the slot is gone after a wrong ask";
    EXPECT_FALSE(f.store.take(tok, f.t0));
    EXPECT_FALSE(f.store.claim("0123456789abcdef0123456789abcdef", "main", f.t0)) << "a guessed token";
}

TEST(HandoffStore, SlotsExpire) {
    Fixture f;
    std::string unclaimed = f.store.put("main", "a", f.t0);
    std::string claimed = f.store.put("main", "b", f.t0 + 1s);
    ASSERT_TRUE(f.store.claim(claimed, "main", f.t0 + 2s));
    // Put at 0 s, so 15 s is already too late: the end of the life is not part of it.
    EXPECT_FALSE(f.store.claim(unclaimed, "main", f.t0 + 15s));
    // Put at 1 s and claimed at 2 s. It is gone at 16 s, so a claim does not lengthen the life.
    EXPECT_FALSE(f.store.take(claimed, f.t0 + 16s));
    EXPECT_EQ(f.store.size(), 0u);
}

TEST(HandoffStore, PutNeverReusesALiveToken) {
    Fixture f;
    std::string a = f.store.put("main", "a", f.t0);
    f.n = 0;  // the source repeats itself
    // The source offers the token ending in 'a' first, which is still live, so put has to ask
    // again.
    std::string b = f.store.put("main", "b", f.t0);
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace hv
