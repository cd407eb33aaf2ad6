// Threads that run blocking command bodies away from the event loop, and the
// wrapper that lets a plain `Result<json>(const Args&, CommandContext&)` body
// answer from there.
//
// A lane runs its jobs in the order they were posted; with one thread they also
// run one at a time. The heavy image commands (OCR, previews, stitching, probes,
// the mask's snapshot) share one such lane: what they share among themselves (the
// external OCR channel's picture file, the external stitcher's folder, the OCR
// engines) is then never used by two at once, as when they ran on the event loop,
// while windows and small calls go on meanwhile. Threads start on first use and
// are kept for the lane's life (the process's, for the shared lanes).
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "lib/command_table.h"

namespace hv {

class WorkLane {
public:
    explicit WorkLane(unsigned threads = 1) : m_threads(threads ? threads : 1) {}
    // Lets the job under way finish, drops the queued ones and joins the threads.
    ~WorkLane();
    WorkLane(const WorkLane&) = delete;
    WorkLane& operator=(const WorkLane&) = delete;

    // Queues `job`; false when no thread could be started (the job is dropped).
    bool post(std::function<void()> job);

private:
    void work();

    unsigned m_threads;
    std::mutex m_mu;
    std::condition_variable m_cv;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_workers;
    bool m_stopping = false;
};

// The one lane of the heavy image commands (one thread, lives for the process).
WorkLane& image_lane();

// A body that runs `body` on `lane` and answers from there. The context is copied
// (its app and state outlive every job). Whatever the body throws is answered as
// the table answers it on the event loop ("<name>: <what>").
template <class Body>
auto on_lane(WorkLane& lane, std::string name, Body body) {
    using Args = typename detail::BodyTraits<std::remove_pointer_t<std::decay_t<Body>>>::Args;
    return [&lane, name = std::move(name), body = std::move(body)](Args a, CommandContext& ctx, Reply reply) {
        auto job = [name, body, a = std::move(a), ctx, reply]() mutable {
            try {
                reply(body(a, ctx));
            } catch (const std::exception& e) {
                reply(Error{name + ": " + e.what()});
            } catch (...) {
                reply(Error{name + ": unexpected failure"});
            }
        };
        if (!lane.post(std::move(job))) reply(Error{name + ": no worker thread"});
    };
}

}  // namespace hv
