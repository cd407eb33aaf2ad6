// Dragging a frameless window: `win_drag_start` records the offset between the
// pointer and the window, hands the move to the window manager and starts a
// follower that, once the button is up and the pointer has rested for one poll,
// puts the window exactly at pointer minus offset.
//
// Without a window manager the system move is refused; the follower then moves the
// window by hand while the button is held (a faster poll, for a smooth drag).
//
// Window moves happen on the event-loop thread: each follower is a state machine
// whose ticks a small timer thread queues with AppHost::run_on_main, one at a time.
// The timer thread only sleeps and queues; it never touches a window.
#pragma once

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "lib/app_host.h"
#include "core/result.h"
#include "platform/pointer.h"

namespace hv {

// Pointer minus the window's outer position at drag start, physical px.
struct DragRecord {
    std::string label;
    int32_t dx = 0, dy = 0;
};

// `DragTargets`: at most one record per window label, behind a lock; a new drag of
// the same window replaces its record. Records are never removed.
class DragTargets {
public:
    static DragTargets& instance();
    void replace(const DragRecord& r);
    std::optional<DragRecord> find(const std::string& label) const;
    void reset();  // tests

private:
    mutable std::mutex m_mu;
    std::vector<DragRecord> m_records;
};

enum class DragMode {
    System,  // the window manager moves the window; correct once after the release
    Manual,  // no window manager: follow the pointer by hand while the button is held
};

// One follower of one window. `tick` runs on the event-loop thread.
class DragFollower {
public:
    static constexpr std::chrono::milliseconds kSystemPoll{50};
    static constexpr int kSystemMaxPolls = 600;   // 30 s
    static constexpr std::chrono::milliseconds kManualPoll{15};
    static constexpr int kManualMaxPolls = 2000;  // 30 s

    DragFollower(std::string label, DragMode mode, std::shared_ptr<platform::Pointer> pointer);

    // One poll; false once the follower has ended (it then stays ended).
    bool tick(AppHost& app);

    DragMode mode() const { return m_mode; }
    std::chrono::milliseconds interval() const { return m_mode == DragMode::System ? kSystemPoll : kManualPoll; }
    int max_polls() const { return m_mode == DragMode::System ? kSystemMaxPolls : kManualMaxPolls; }

private:
    bool system_tick(WindowHost& w, const platform::PointerState& p, const DragRecord& r);
    bool manual_tick(WindowHost& w, const platform::PointerState& p, const DragRecord& r);
    bool end();

    std::string m_label;
    DragMode m_mode;
    std::shared_ptr<platform::Pointer> m_pointer;
    int m_polls = 0;
    bool m_ended = false;
    std::optional<PhysPoint> m_prev_target;
};

// Runs the follower's ticks on the event-loop thread until it ends (or its time is
// up); the future is ready once the timer thread has finished. The caller may drop
// it. An error when the timer thread cannot be started.
Result<std::shared_future<void>> start_drag_follower(AppHost& app, std::shared_ptr<DragFollower> follower);

// The command body: `window` is the calling window. The future is the follower's
// (see start_drag_follower); the command drops it.
Result<std::shared_future<void>> win_drag_start(AppHost& app, WindowHost& window, std::shared_ptr<platform::Pointer> pointer);

}  // namespace hv
