#include "lib/drag_follower.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <system_error>
#include <thread>

namespace hv {
namespace {

int32_t clamp_i32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

PhysPoint target_of(const platform::PointerState& p, const DragRecord& r) {
    return {clamp_i32(int64_t{p.pos.x} - r.dx), clamp_i32(int64_t{p.pos.y} - r.dy)};
}

// Moves the window to `t` unless it already sits there (less than 1 px off on both
// axes); false when its position cannot be read.
bool correct_to(WindowHost& w, PhysPoint t) {
    Result<PhysPoint> at = w.outer_position();
    if (!at.ok()) return false;
    if (at.value().x != t.x || at.value().y != t.y) (void)w.set_position_physical(t.x, t.y);
    return true;
}

}  // namespace

DragTargets& DragTargets::instance() {
    static DragTargets t;
    return t;
}

void DragTargets::replace(const DragRecord& r) {
    std::lock_guard l(m_mu);
    std::erase_if(m_records, [&](const DragRecord& x) { return x.label == r.label; });
    m_records.push_back(r);
}

std::optional<DragRecord> DragTargets::find(const std::string& label) const {
    std::lock_guard l(m_mu);
    for (const DragRecord& r : m_records)
        if (r.label == label) return r;
    return std::nullopt;
}

void DragTargets::reset() {
    std::lock_guard l(m_mu);
    m_records.clear();
}

DragFollower::DragFollower(std::string label, DragMode mode, std::shared_ptr<platform::Pointer> pointer)
    : m_label(std::move(label)), m_mode(mode), m_pointer(std::move(pointer)) {}

bool DragFollower::end() {
    m_ended = true;
    return false;
}

bool DragFollower::tick(AppHost& app) {
    if (m_ended) return false;
    if (m_polls >= max_polls()) return end();
    ++m_polls;
    std::shared_ptr<WindowHost> w = app.window(m_label);
    if (!w || !m_pointer) return end();
    Result<platform::PointerState> p = m_pointer->query();
    if (!p.ok()) return end();
    if (m_mode == DragMode::System) {
        // While the button is held the window manager moves the window: only wait.
        if (p.value().left_down) {
            m_prev_target.reset();
            return true;
        }
    }
    std::optional<DragRecord> r = DragTargets::instance().find(m_label);
    if (!r) return end();
    return m_mode == DragMode::System ? system_tick(*w, p.value(), *r) : manual_tick(*w, p.value(), *r);
}

// Button up: once two successive readings agree (the pointer has rested for one
// interval), put the window at pointer minus offset and end.
bool DragFollower::system_tick(WindowHost& w, const platform::PointerState& p, const DragRecord& r) {
    PhysPoint t = target_of(p, r);
    if (m_prev_target && m_prev_target->x == t.x && m_prev_target->y == t.y) {
        (void)correct_to(w, t);
        return end();
    }
    m_prev_target = t;
    return true;
}

// Follows the pointer on every poll while the button is held; the poll that sees
// the button up makes the last correction and ends.
bool DragFollower::manual_tick(WindowHost& w, const platform::PointerState& p, const DragRecord& r) {
    if (!correct_to(w, target_of(p, r))) return end();
    return p.left_down ? true : end();
}

Result<std::shared_future<void>> start_drag_follower(AppHost& app, std::shared_ptr<DragFollower> follower) {
    struct Shared {
        std::atomic<bool> done{false};
        std::atomic<bool> queued{false};  // a tick waits on the event loop
    };
    auto shared = std::make_shared<Shared>();
    auto finished = std::make_shared<std::promise<void>>();
    std::shared_future<void> fut = finished->get_future().share();
    try {
        std::thread([&app, follower, shared, finished] {
            // One tick in flight at most: when the event loop is busy, polls are
            // skipped rather than piled up, so each tick reads a fresh pointer.
            for (int i = 0; i < follower->max_polls() && !shared->done; ++i) {
                std::this_thread::sleep_for(follower->interval());
                if (shared->done) break;
                if (shared->queued.exchange(true)) continue;
                app.run_on_main([&app, follower, shared] {
                    if (!follower->tick(app)) shared->done = true;
                    shared->queued = false;
                });
            }
            finished->set_value();
        }).detach();
    } catch (const std::system_error& e) {
        return Error{e.code().message()};
    }
    return fut;
}

Result<std::shared_future<void>> win_drag_start(AppHost& app, WindowHost& window, std::shared_ptr<platform::Pointer> pointer) {
    std::string label = window.label();
    Result<PhysPoint> at = window.outer_position();
    if (!at.ok()) return at.error();
    if (!pointer) return Error{"no pointer device"};
    Result<platform::PointerState> p = pointer->query();
    if (!p.ok()) return p.error();
    DragTargets::instance().replace({label, clamp_i32(int64_t{p.value().pos.x} - at.value().x),
                                     clamp_i32(int64_t{p.value().pos.y} - at.value().y)});
    (void)window.set_focus();
    // Without a window manager the system move is refused: follow by hand instead.
    DragMode mode = window.start_dragging().ok() ? DragMode::System : DragMode::Manual;
    auto follower = std::make_shared<DragFollower>(std::move(label), mode, std::move(pointer));
    return start_drag_follower(app, std::move(follower));
}

}  // namespace hv
