#include "editor/jobs/proof_outcome.h"

#include <utility>

Result<ProofOutcome> proof_outcome(const Level& level, LevelSolution solution) {
    ProofOutcome outcome;
    outcome.solution = std::move(solution);
    if (!outcome.solution.script) return outcome;
    // A level played from a file counts as catalogue entry 0.
    Result<RouteTrace> route = trace_route(level, 0, *outcome.solution.script);
    if (!route) return std::unexpected(route.error());
    outcome.route = std::move(*route);
    return outcome;
}
