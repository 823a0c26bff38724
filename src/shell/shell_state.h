#pragma once
// The frame loop's own state: which level is in play, if any, and the level select cursor.

#include <cstdint>
#include <optional>

#include "level/level.h"
#include "sim/play_state.h"

struct ShellState {
    std::optional<ParsedLevel> level;  // present together with play
    std::optional<PlayState> play;     // absent: the level select screen is shown
    uint32_t level_index = 0;
    uint32_t select_cursor = 0;
};
