#pragma once
// The way the player goes when a script is played: the middle of the player's box at every
// frame, where health was lost and where the level was won.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "files/error.h"
#include "game/replay_script.h"
#include "level/level.h"
#include "sim/vec2.h"

struct RouteTrace {
    std::vector<std::vector<Vec2>> legs;  // a new leg starts when the level is tried again
    std::vector<Vec2> health_lost;
    std::optional<Vec2> won_at;
};

// Plays the script from the first frame of `level`, put in play as catalogue entry
// `index`, as `replay` does, while the level stays in play (it ends on leaving for the
// level select screen or the next level).
Result<RouteTrace> trace_route(const ParsedLevel& level, size_t index,
                               std::span<const ScriptRun> script);
