#pragma once
// The two screens of the frame loop. Each runs between BeginDrawing and EndDrawing.

#include "level/error.h"
#include "render/assets.h"
#include "shell/shell_state.h"

// The level select screen, shown while no level is in play. May start a level.
Result<void> level_select_frame(ShellState& shell, const Assets& assets);

// The play screen: draw, then update with the input sampled from the devices.
Result<void> play_frame(ShellState& shell, const Assets& assets);
