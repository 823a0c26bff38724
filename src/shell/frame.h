#pragma once
// One frame of the game: the screen of the moment, drawn between BeginDrawing and
// EndDrawing. The desktop's loop and the browser's per-frame callback both run it.

#include "files/error.h"
#include "render/assets.h"
#include "render/tile_layer.h"
#include "shell/shell_state.h"

// Runs the level select screen or the play screen for one frame; the error of a level
// that could not be started or of an allocation that failed. `tiles` is the play screen's,
// kept by the loop from frame to frame.
Result<void> run_frame(ShellState& shell, const Assets& assets, TileLayer& tiles);
