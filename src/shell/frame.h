#pragma once
// One frame of the game: the screen of the moment, drawn between BeginDrawing and
// EndDrawing. The desktop's loop and the browser's per-frame callback both run it.

#include "files/error.h"
#include "render/assets.h"
#include "shell/frame_pictures.h"
#include "shell/shell_state.h"

// Runs the play screen, the editor or the level select screen for one frame (see
// ShellState); the error of a level that could not be started, of an editor that ran out of
// memory or of an allocation that failed. `pictures` are kept by the loop from frame to
// frame.
Result<void> run_frame(ShellState& shell, const Assets& assets, FramePictures& pictures);
