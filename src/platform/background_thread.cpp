/*
 * Workers and the frame loop share one process-wide gate, a count of running workers and a held
 * flag, both relaxed atomics that order no other memory. The frame loop sets and clears the flag;
 * workers test it between slices and sleep on the condition variable while it is set.
 */
#include "platform/background_thread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// How soon a held worker notices its stop flag, which is set without waking it.
constexpr std::chrono::milliseconds STOP_NOTICED_WITHIN{1};

struct FrameGate {
    std::atomic<int> workers{0};
    std::atomic<bool> held{false};
    std::mutex mutex;  // for the wake-up only: `held` is read without it
    std::condition_variable released;
};

FrameGate& gate() {
    static FrameGate g;
    return g;
}

}  // namespace

void background_work_started() {
    gate().workers.fetch_add(1, std::memory_order_relaxed);
}

void background_work_ended() {
    gate().workers.fetch_sub(1, std::memory_order_relaxed);
}

bool background_work_running() {
    return gate().workers.load(std::memory_order_relaxed) > 0;
}

void hold_background_work() {
    gate().held.store(true, std::memory_order_relaxed);
}

void release_background_work() {
    FrameGate& g = gate();
    {
        // Clearing the flag under the mutex keeps the wake-up from falling between a worker's
        // check of `held` and its wait, which would cost that worker a full timeout.
        const std::lock_guard lock(g.mutex);
        g.held.store(false, std::memory_order_relaxed);
    }
    g.released.notify_all();
}

void wait_while_frame_draws(const std::atomic<bool>& stop) {
    FrameGate& g = gate();
    if (!g.held.load(std::memory_order_relaxed)) return;
    std::unique_lock lock(g.mutex);
    // Both flags are tested again after a wake-up, a timeout or a spurious return, so a stop needs
    // no notification.
    while (g.held.load(std::memory_order_relaxed) && !stop.load(std::memory_order_relaxed))
        g.released.wait_for(lock, STOP_NOTICED_WITHIN);
}
