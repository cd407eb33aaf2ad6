/*
 * Runs queued jobs on worker threads: post starts missing threads and appends the job, workers
 * take jobs from the front, and the destructor raises m_stopping under the lock, wakes them and
 * joins.
 */
#include "lib/work_lane.h"

#include <system_error>

namespace hv {

bool WorkLane::post(std::function<void()> job) {
    std::lock_guard lock(m_mu);
    // Threads that could not be started are tried again on the next post.
    while (m_workers.size() < m_threads) {
        try {
            m_workers.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break;
        }
    }
    if (m_workers.empty()) return false;
    m_jobs.push_back(std::move(job));
    m_cv.notify_one();
    return true;
}

WorkLane::~WorkLane() {
    {
        std::lock_guard lock(m_mu);
        m_stopping = true;
        m_jobs.clear();
    }
    m_cv.notify_all();
    for (auto& t : m_workers) t.join();
}

void WorkLane::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mu);
            m_cv.wait(lock, [&] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs without the lock, so post need not wait for a long job; an exception escaping here
        // would end the process.
        job();
    }
}

WorkLane& image_lane() {
    static WorkLane* lane = new WorkLane(1);  // outlives every job: never destroyed
    return *lane;
}

}  // namespace hv
