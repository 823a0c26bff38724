#pragma once
// What a finished proof (F6) gives: the solver's answer and, for a win, the way its script
// takes the player.

#include <optional>

#include "author/route_trace.h"
#include "author/solve_level.h"
#include "files/error.h"
#include "level/level.h"

struct ProofOutcome {
    LevelSolution solution;
    std::optional<RouteTrace> route;  // present with a win
};

// The outcome of `solution`, a search on `level` played as a level from a file: the route
// of a win traced as `tovekin-tool map --route` traces it.
Result<ProofOutcome> proof_outcome(const Level& level, LevelSolution solution);
