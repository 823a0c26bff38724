#pragma once
// The two screens of the frame loop. Each runs between BeginDrawing and EndDrawing.

#include "files/error.h"
#include "render/assets.h"
#include "render/tile_layer.h"
#include "shell/shell_state.h"

// The level select screen, shown while no level is in play. May start a level.
Result<void> level_select_frame(ShellState& shell, const Assets& assets);

// The play screen: draw, then update with the input sampled from the devices. `tiles` keeps
// the tile pictures around the view from frame to frame.
Result<void> play_frame(ShellState& shell, const Assets& assets, TileLayer& tiles);
