#pragma once
// The solver's search for F6, run apart from the editor's frames so that it never delays
// one: on a thread of its own on the desktop; in the browser, which is built without
// threads (threads there need a page served with cross-origin isolation headers), a slice
// of at most PROOF_SLICE_SECONDS in each frame. One header, an implementation for each.

#include <memory>
#include <optional>

#include "author/win_search.h"
#include "editor/jobs/proof_outcome.h"
#include "files/error.h"
#include "level/level.h"

// The search's share of a frame where it runs between frames (a quarter of a frame at 60
// frames per second).
constexpr double PROOF_SLICE_SECONDS = 0.004;

struct ProofRunner;
// Releasing a runner stops its search and waits for it: at most one step of the search on
// another thread, nothing in the browser.
struct ProofRunnerRelease {
    void operator()(ProofRunner* runner) const;
};
using ProofRunnerState = std::unique_ptr<ProofRunner, ProofRunnerRelease>;

// Starts a search on `level`, played as a level from a file, for at most `seconds` of
// searching. Fails with SystemResources when no thread can be started.
Result<ProofRunnerState> start_proof_runner(Level level, double seconds);

// Called once a frame: copies the search's latest progress into `progress`, and gives the
// outcome once the search has ended (after which the runner has nothing more to give).
std::optional<Result<ProofOutcome>> poll_proof_runner(ProofRunner& runner,
                                                      SearchProgress& progress);
