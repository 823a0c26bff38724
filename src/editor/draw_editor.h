#pragma once

#include "editor/editor_camera.h"
#include "editor/editor_state.h"
#include "raylib.h"
#include "render/assets.h"

// The editor's view as a raylib camera: no rotation, the target at window point (432, 432).
Camera2D editor_camera2d(const EditorCamera& camera);

// The level under the editor's camera: the tiles of `tiles` (visible_cells for the window,
// since drawing the others changes no pixel), the player at the start, the finish cells,
// the enemies as they start and the carrots.
void draw_editor_level(const EditorState& state, const Assets& assets, const CellRange& tiles);
