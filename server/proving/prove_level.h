#pragma once
// The proof itself, in the calling process: the level read by the game's strict reader and
// linted; the author's replay, when one came, played again, and when it wins the level is
// proven at once; otherwise a level that lint finds no way to win is impossible, and the
// solver searches for a win within its budget.

#include <cstdint>

#include "files/error.h"
#include "proof.h"

struct SearchBudget {
    int64_t frames = 0;  // simulation steps of search at most
    double seconds = 0;  // and at this much searching in any case
};

// Fails with the reader's error when the level is refused, otherwise only with OutOfMemory.
// The outcome has no route map: drawing it needs a graphics context (route_map.h).
Result<ProofOutcome> prove_level(const ProofRequest& request, const SearchBudget& budget);
