// The browser's proof runner: no thread, the search goes on for a slice of each frame, from
// where the last slice left it. Releasing it just drops the search.

#include <chrono>
#include <new>
#include <utility>

#include "editor/jobs/proof_runner.h"

struct ProofRunner {
    Level level;
    double seconds = 0;
    LevelSolverState solver;  // none before the first slice
    SearchProgress progress;  // the latest report
    bool ended = false;       // the outcome has been given
};

void ProofRunnerRelease::operator()(ProofRunner* runner) const {
    delete runner;
}

Result<ProofRunnerState> start_proof_runner(Level level, double seconds) try {
    ProofRunnerState runner(new ProofRunner);
    runner->level = std::move(level);
    runner->seconds = seconds;
    return runner;
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}

namespace {

// One slice: no outcome while the search goes on.
Result<std::optional<ProofOutcome>> slice(ProofRunner& runner) {
    const SearchClock::time_point slice_end =
        SearchClock::now() + std::chrono::duration_cast<SearchClock::duration>(
                                 std::chrono::duration<double>(PROOF_SLICE_SECONDS));
    if (!runner.solver) {
        // A level played from a file counts as catalogue entry 0.
        Result<LevelSolverState> solver = begin_solving(runner.level, 0, {runner.seconds});
        if (!solver) return std::unexpected(solver.error());
        runner.solver = std::move(*solver);
    }
    const ReportProgress report = [&](const SearchProgress& p) { runner.progress = p; };
    Result<std::optional<LevelSolution>> solution = solve_slice(*runner.solver, report, slice_end);
    if (!solution) return std::unexpected(solution.error());
    if (!*solution) return std::nullopt;
    runner.solver.reset();
    Result<ProofOutcome> outcome = proof_outcome(runner.level, std::move(**solution));
    if (!outcome) return std::unexpected(outcome.error());
    return std::move(*outcome);
}

}  // namespace

std::optional<Result<ProofOutcome>> poll_proof_runner(ProofRunner& runner,
                                                      SearchProgress& progress) try {
    if (runner.ended) return std::nullopt;
    Result<std::optional<ProofOutcome>> sliced = slice(runner);
    if (!sliced) {
        runner.ended = true;
        return std::unexpected(sliced.error());
    }
    if (!*sliced) {
        progress = runner.progress;
        return std::nullopt;
    }
    runner.ended = true;
    progress = (*sliced)->solution.progress;
    return std::move(**sliced);
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}
