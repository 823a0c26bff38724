#pragma once
// Solving a level from its first frame: the start dialogue read through, a win searched
// for from there, and every win played again from the first frame through the same code as
// `replay --expect won` before it is taken.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "author/replay_script.h"
#include "author/win_search.h"
#include "files/error.h"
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

// The frames a script plays.
uint64_t script_frames(std::span<const ScriptRun> script);
