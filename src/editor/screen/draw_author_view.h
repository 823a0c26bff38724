#pragma once
// The author's view (F1), drawn over the editor in window pixels, so it reads the same at
// any zoom and window size: the cell under the mouse outlined, the cells of the last undo
// or redo marked for a moment, and a panel with the brush, the cursor cell, the grid's
// size, the zoom and whether there are unsaved changes (or, for a few seconds after a save,
// what the save said).

#include "editor/ops/author_view_layout.h"
#include "editor/ops/editor_state.h"
#include "raylib.h"
#include "render/assets.h"
#include "sim/vec2.h"

constexpr Color CURSOR_OUTLINE_COLOUR{0, 228, 255, 255};
constexpr float CURSOR_OUTLINE_WIDTH = 2;
constexpr Color CHANGE_MARK_COLOUR{255, 230, 0, 110};
constexpr Color AUTHOR_PANEL_COLOUR{0, 0, 0, 255};
constexpr Color SAVE_FAILED_COLOUR{255, 90, 60, 255};

// The panel in the window's top-left corner, where the boxes' layout puts the readout.
constexpr Rectangle AUTHOR_PANEL{VIEW_BOX_MARGIN, VIEW_BOX_MARGIN, READOUT_WIDTH, READOUT_HEIGHT};

// Draws the view when it is on, with the brush palette under the panel; nothing otherwise.
// Outside any camera mode, in a window of `window` pixels.
void draw_author_view(const EditorState& state, const Assets& assets, Vec2 mouse, Vec2 window);
