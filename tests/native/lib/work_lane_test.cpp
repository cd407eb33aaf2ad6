// The lane of heavy commands: bodies run off the calling thread, one at a time in
// call order, and answer as the table would, thrown failures included.
#include "lib/work_lane.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "../support/fake_app_host.h"

namespace hv {
namespace {

// `read` decodes the arguments for the handler; a value that is not an integer is answered with an
// error and the body does not run.
struct NArgs {
    int32_t n;
    static NArgs read(ArgReader& r) { return {r.integer("n")}; }
};

// Answers collected from any thread; `wait_for` blocks until `count` arrived.
struct Answers {
    // Guards `got`, because replies may come from the lane's thread as well as from the caller.
    std::mutex mu;
    std::condition_variable cv;
    std::vector<Result<json>> got;
    Reply reply() {
        return [this](Result<json> r) {
            std::lock_guard l(mu);
            got.push_back(std::move(r));
            cv.notify_all();
        };
    }
    // The predicate covers answers that arrived before the wait began, and the time limit turns a
    // lost reply into a failed test instead of a hang.
    bool wait_for(size_t count) {
        std::unique_lock l(mu);
        return cv.wait_for(l, std::chrono::seconds(10), [&] { return got.size() >= count; });
    }
};

// Members are destroyed in reverse order, `answers` before `lane`, so a test has to wait for all
// its replies before it ends.
struct Lane : testing::Test {
    test::FakeAppHost host;
    SnapshotState snap;
    CommandContext ctx{host, "main", snap};
    WorkLane lane{1};
    Answers answers;
};

// Each body counts itself in and out, so `most` would reach 2 if two ever overlapped, and `order`
// records the sequence in which they finish.
TEST_F(Lane, RunsOffTheCallerInCallOrderOneAtATime) {
    std::mutex mu;
    std::vector<int> order;
    int running = 0, most = 0;
    const auto caller = std::this_thread::get_id();
    bool off_caller = true;
    CommandTable t;
    t.add("slow", on_lane(lane, "slow", [&](const NArgs& a, CommandContext& c) -> Result<json> {
              {
                  std::lock_guard l(mu);
                  off_caller = off_caller && std::this_thread::get_id() != caller;
                  most = std::max(most, ++running);
              }
              // The lock is released before this yield, which gives a second body the chance to
              // start; holding it throughout would hide an overlap.
              std::this_thread::yield();
              std::lock_guard l(mu);
              --running;
              order.push_back(a.n);
              return json{{"n", a.n}, {"window", c.window_label}};
          }));
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(t.dispatch("slow", json{{"n", i}}, ctx, answers.reply()));
    ASSERT_TRUE(answers.wait_for(20));
    std::vector<int> want(20);
    for (int i = 0; i < 20; ++i) want[i] = i;
    // `order` and `most` are read without their mutex, which is fine only because all 20 replies
    // are in and no body is still running.
    EXPECT_EQ(order, want);
    EXPECT_EQ(most, 1);
    EXPECT_TRUE(off_caller);
    EXPECT_EQ(*answers.got[3], (json{{"n", 3}, {"window", "main"}}));
}

// A standard exception is answered with its text behind the command name, any other thrown value
// with a fixed text, and a returned Error without a prefix.
TEST_F(Lane, ArgumentErrorsAndThrownFailuresKeepTheTableTexts) {
    CommandTable t;
    t.add("boom", on_lane(lane, "boom", [](const NArgs& a, CommandContext&) -> Result<json> {
              if (a.n == 1) throw std::runtime_error("bad pixels");
              if (a.n == 2) throw 7;
              return Error{"截图区域无效"};
          }));
    t.dispatch("boom", json{{"n", "x"}}, ctx, answers.reply());  // decoded before the lane
    for (int n : {1, 2, 3}) t.dispatch("boom", json{{"n", n}}, ctx, answers.reply());
    ASSERT_TRUE(answers.wait_for(4));
    std::vector<std::string> texts;
    for (auto& r : answers.got) texts.push_back(r.ok() ? "<ok>" : r.error_text());
    EXPECT_EQ(texts, (std::vector<std::string>{"invalid args `n` for command `boom`: invalid type: string \"x\", expected i32",
                                               "boom: bad pixels", "boom: unexpected failure", "截图区域无效"}));
}

}  // namespace
}  // namespace hv
