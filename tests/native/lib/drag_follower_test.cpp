// The drag follower's state machine, one poll at a time, and the command that
// starts it.
#include "lib/drag_follower.h"

#include <gtest/gtest.h>

#include <deque>

#include "../support/fake_app_host.h"

namespace hv {
namespace {

using platform::PointerState;
using test::FakeAppHost;

// Replays readings in order; the last one repeats. An empty reading is a failure.
class ScriptedPointer : public platform::Pointer {
public:
    // The script needs at least one reading, because query() takes the front without checking.
    explicit ScriptedPointer(std::vector<std::optional<PointerState>> s) : m_script(s.begin(), s.end()) {}
    Result<PointerState> query() override {
        // The follower that win_drag_start launches may poll from another thread than the test's.
        std::lock_guard l(m_mu);
        ++queries;
        std::optional<PointerState> r = m_script.front();
        // Keeps the last reading in place: down, up is read as down, up, up and so on.
        if (m_script.size() > 1) m_script.pop_front();
        if (!r) return Error{"pointer unavailable"};
        return *r;
    }
    int queries = 0;

private:
    std::mutex m_mu;
    std::deque<std::optional<PointerState>> m_script;
};

PointerState down(int32_t x, int32_t y) { return {{x, y}, true}; }
PointerState up(int32_t x, int32_t y) { return {{x, y}, false}; }

// Keeps just the position calls, so focus and drag calls on the same window don't disturb the
// comparison.
std::vector<std::string> moves(const test::FakeWindow& w) {
    std::vector<std::string> out;
    for (const std::string& c : w.calls)
        if (c.rfind("set_position", 0) == 0) out.push_back(c);
    return out;
}

class DragTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The records live in a process-wide singleton; without the reset, one test's record would
        // be seen by the next.
        DragTargets::instance().reset();
        win = app.add_window("wx_capshoot");
        win->pos = {100, 100};
        // The pointer holds the window 10 right of and 5 below its corner, so the target is the
        // pointer minus (10, 5). A pointer at (110, 105) means the window is already in place at
        // (100, 100).
        DragTargets::instance().replace({"wx_capshoot", 10, 5});
    }
    // Ticks until the follower ends; the number of ticks it took.
    int run(DragFollower& f, int limit = 5000) {
        // Starts at 1 because the tick that returns false counts too: true, true, false gives 3.
        // The limit ends a follower that would run on.
        int n = 1;
        while (f.tick(app) && n < limit) ++n;
        return n;
    }
    FakeAppHost app;
    std::shared_ptr<test::FakeWindow> win;
};

struct FollowCase {
    const char* name;
    DragMode mode;
    std::vector<std::optional<PointerState>> script;
    int want_ticks;
    std::vector<std::string> want_moves;
};

TEST_F(DragTest, FollowerStates) {
    // In System mode the window moves once two readings in a row, both released, give the same
    // target: (250, 305) twice gives 240,300 at the fourth tick. A press between them starts the
    // wait again. In Manual mode a held reading moves at once, (150, 150) to 140,145, and the
    // release ends it. A release at the spot already reached adds no move, which is why the row
    // with two held readings has two moves.
    const FollowCase cases[] = {
        {"release where the window already is", DragMode::System, {down(300, 300), up(110, 105), up(110, 105)}, 3, {}},
        {"moves once after the pointer rests", DragMode::System, {up(110, 105), up(200, 205), up(250, 305), up(250, 305)}, 4,
         {"set_position_physical 240,300"}},
        {"a press in between forgets the last reading", DragMode::System,
         {up(400, 405), down(400, 405), up(400, 405), up(400, 405)}, 4, {"set_position_physical 390,400"}},
        {"pointer failure ends quietly", DragMode::System, {up(400, 405), std::nullopt}, 2, {}},
        {"held for 30 s: no correction", DragMode::System, {down(500, 500)}, DragFollower::kSystemMaxPolls + 1, {}},
        {"by hand: follows while held", DragMode::Manual, {down(150, 150), down(160, 170), up(160, 170)}, 3,
         {"set_position_physical 140,145", "set_position_physical 150,165"}},
        {"by hand: the release corrects once more", DragMode::Manual, {down(150, 150), up(170, 180)}, 2,
         {"set_position_physical 140,145", "set_position_physical 160,175"}},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one window, so its calls and position are put back before each run.
        win->calls.clear();
        win->pos = {100, 100};
        DragFollower f("wx_capshoot", c.mode, std::make_shared<ScriptedPointer>(c.script));
        EXPECT_EQ(run(f), c.want_ticks);
        EXPECT_EQ(moves(*win), c.want_moves);
        EXPECT_FALSE(f.tick(app)) << "an ended follower stays ended";
    }
}

TEST_F(DragTest, UsesTheLatestRecordOfItsWindow) {
    // The pointer rests at (300, 300) throughout, but the target goes from (290, 295) to (300,
    // 300) when the offset is replaced. Rest is judged by the target, so a third tick is needed
    // before the move.
    DragFollower f("wx_capshoot", DragMode::System, std::make_shared<ScriptedPointer>(std::vector<std::optional<PointerState>>{
                                                         up(300, 300), up(300, 300)}));
    EXPECT_TRUE(f.tick(app));
    DragTargets::instance().replace({"wx_capshoot", 0, 0});  // a second drag of the same window
    EXPECT_TRUE(f.tick(app)) << "the new offset gives a new target, which must rest once";
    EXPECT_FALSE(f.tick(app));
    EXPECT_EQ(moves(*win), (std::vector<std::string>{"set_position_physical 300,300"}));
}

TEST_F(DragTest, EndsWithoutRecordOrWindow) {
    auto ptr = std::make_shared<ScriptedPointer>(std::vector<std::optional<PointerState>>{up(1, 1)});
    // "other" has a window but no record, and "gone" has neither. The window is added after the
    // follower is built, which works because it is named by its label.
    DragFollower no_record("other", DragMode::System, ptr);
    app.add_window("other");
    EXPECT_FALSE(no_record.tick(app));
    DragFollower no_window("gone", DragMode::Manual, ptr);
    EXPECT_FALSE(no_window.tick(app));
    EXPECT_TRUE(moves(*win).empty());
}

struct StartCase {
    const char* name;
    bool drag_fails;
    DragMode want_mode;
};

TEST_F(DragTest, StartRecordsOffsetAndFollows) {
    const StartCase cases[] = {
        {"system move", false, DragMode::System},
        {"no window manager: by hand", true, DragMode::Manual},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        DragTargets::instance().reset();
        win->calls.clear();
        win->pos = {100, 100};
        // Makes start_dragging fail, which leads to following by hand. The attempt is still
        // recorded, so both rows expect it as the second call.
        win->drag_fails = c.drag_fails;
        // Pressed at (130, 140); released at (230, 240) and resting there.
        auto ptr = std::make_shared<ScriptedPointer>(std::vector<std::optional<PointerState>>{down(130, 140), up(230, 240)});
        Result<std::shared_future<void>> started = win_drag_start(app, *win, ptr);
        ASSERT_TRUE(started.ok()) << started.error_text();
        std::optional<DragRecord> r = DragTargets::instance().find("wx_capshoot");
        ASSERT_TRUE(r);
        // The offset is the press minus the window's corner: (130 - 100, 140 - 100). The release
        // at (230, 240) then puts the window at 200,200 in both modes.
        EXPECT_EQ((std::pair{r->dx, r->dy}), (std::pair{30, 40}));
        // The calls are read only after the follower has finished; the time limit turns a hang
        // into a failure.
        ASSERT_EQ(started.value().wait_for(std::chrono::seconds(60)), std::future_status::ready);
        EXPECT_EQ(win->calls[0], "set_focus");
        EXPECT_EQ(win->calls[1], "start_dragging");
        EXPECT_EQ(moves(*win), (std::vector<std::string>{"set_position_physical 200,200"}));
    }
}

TEST_F(DragTest, StartFailsWithTheQueryError) {
    auto ptr = std::make_shared<ScriptedPointer>(std::vector<std::optional<PointerState>>{std::nullopt});
    Result<std::shared_future<void>> r = win_drag_start(app, *win, ptr);
    EXPECT_EQ(r.error_text(), "pointer unavailable");
    // With the window failing as well, the second start stops before it reaches the pointer, so
    // the query count stays at 1 from the first.
    win->fail_all = true;
    r = win_drag_start(app, *win, ptr);
    EXPECT_EQ(r.error_text(), "fake failure");
    EXPECT_EQ(ptr->queries, 1) << "the window position is read first";
}

}  // namespace
}  // namespace hv
