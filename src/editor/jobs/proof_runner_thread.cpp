// The desktop's proof runner: the whole search on a thread of its own, at the lowest
// priority, in slices between which it waits while a frame draws. The editor's thread only
// copies the progress under a lock once a frame, and on release sets the stop flag, which
// the search reads before each step and the wait soon after, and joins.

#include <atomic>
#include <chrono>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "editor/jobs/proof_runner.h"
#include "platform/background_thread.h"

struct ProofRunner {
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};  // `outcome` is set and the thread is about to end
    std::mutex mutex;               // guards what follows
    SearchProgress progress;
    uint64_t reports = 0;  // progress reports so far
    std::optional<Result<ProofOutcome>> outcome;
    uint64_t reports_taken = 0;  // the editor's thread alone: reports it has copied
    std::thread thread;
};

namespace {

// Between two looks at the frame loop: short beside a frame, so that a frame that starts
// drawing waits little for the search to pause.
constexpr auto SLICE = std::chrono::milliseconds(1);

Result<ProofOutcome> prove(ProofRunner& runner, const Level& level, double seconds) try {
    const ReportProgress report = [&](const SearchProgress& progress) {
        const std::lock_guard lock(runner.mutex);
        runner.progress = progress;
        ++runner.reports;
    };
    // A level played from a file counts as catalogue entry 0.
    Result<LevelSolverState> solver = begin_solving(level, 0, {seconds, &runner.stop});
    if (!solver) return std::unexpected(solver.error());
    for (;;) {
        wait_while_frame_draws(runner.stop);
        Result<std::optional<LevelSolution>> solution =
            solve_slice(**solver, report, SearchClock::now() + SLICE);
        if (!solution) return std::unexpected(solution.error());
        if (*solution) return proof_outcome(level, std::move(**solution));
    }
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}

}  // namespace

void ProofRunnerRelease::operator()(ProofRunner* runner) const {
    runner->stop.store(true, std::memory_order_relaxed);
    if (runner->thread.joinable()) runner->thread.join();
    delete runner;
}

Result<ProofRunnerState> start_proof_runner(Level level, double seconds) try {
    ProofRunnerState runner(new ProofRunner);
    ProofRunner& r = *runner;
    r.thread = std::thread([&r, level = std::move(level), seconds] {
        lower_this_thread_priority();
        background_work_started();
        Result<ProofOutcome> outcome = prove(r, level, seconds);
        background_work_ended();
        const std::lock_guard lock(r.mutex);
        r.outcome = std::move(outcome);
        r.done.store(true, std::memory_order_release);
    });
    return runner;
} catch (const std::system_error&) {
    return std::unexpected(Error::SystemResources);
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}

std::optional<Result<ProofOutcome>> poll_proof_runner(ProofRunner& runner,
                                                      SearchProgress& progress) {
    const bool done = runner.done.load(std::memory_order_acquire);
    if (done && runner.thread.joinable()) runner.thread.join();  // it has nothing left to do
    const std::lock_guard lock(runner.mutex);
    if (runner.reports != runner.reports_taken) {
        progress = runner.progress;
        runner.reports_taken = runner.reports;
    }
    if (!done || !runner.outcome) return std::nullopt;
    if (*runner.outcome) progress = (*runner.outcome)->solution.progress;
    std::optional<Result<ProofOutcome>> outcome = std::move(runner.outcome);
    runner.outcome.reset();
    return outcome;
}
