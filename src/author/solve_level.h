#pragma once
// Solving a level from its first frame: the start dialogue read through, a win searched
// for from there, and every win played again from the first frame through the same code as
// `replay --expect won` before it is taken.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "author/win_search.h"
#include "files/error.h"
#include "game/replay_script.h"
#include "level/level.h"

struct LevelSolution {
    // Wins the level from its first frame, start dialogue included; none when no win was found.
    std::optional<std::vector<ScriptRun>> script;
    SearchProgress progress;
    bool exhausted = false;  // every distinct state was searched: no win exists to be found
};

// Searches for a win of `level` put in play as catalogue entry `index`. Fails with the
// level's own error when it cannot be put in play, otherwise only with OutOfMemory.
Result<LevelSolution> solve_level(const ParsedLevel& level, size_t index,
                                  const SearchLimits& limits, const ReportProgress& report);

// The same a slice at a time, for a thread that has other work between slices (the
// editor's proof in the browser). The solver keeps the level it is given.
struct LevelSolver;
struct LevelSolverRelease {
    void operator()(LevelSolver* solver) const;
};
using LevelSolverState = std::unique_ptr<LevelSolver, LevelSolverRelease>;

// Puts the level in play and reads its start dialogue through; fails as solve_level does.
Result<LevelSolverState> begin_solving(ParsedLevel level, size_t index, const SearchLimits& limits);
// Searches on until the search ends, with the solution, or until `slice_end` has passed,
// with none. Not called again once it has given the solution.
Result<std::optional<LevelSolution>> solve_slice(LevelSolver& solver, const ReportProgress& report,
                                                 SearchClock::time_point slice_end);
