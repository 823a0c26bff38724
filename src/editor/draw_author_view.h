#pragma once
// The author's view (F1), drawn over the editor in window pixels, so it reads the same at
// any zoom and window size: the cell under the mouse outlined, the cells of the last undo
// or redo marked for a moment, and a panel with the brush, the cursor cell, the grid's
// size, the zoom and whether there are unsaved changes.

#include "editor/editor_state.h"
#include "raylib.h"
#include "render/assets.h"
#include "sim/vec2.h"

constexpr Color CURSOR_OUTLINE_COLOUR{0, 228, 255, 255};
constexpr float CURSOR_OUTLINE_WIDTH = 2;
constexpr Color CHANGE_MARK_COLOUR{255, 230, 0, 110};
constexpr Color AUTHOR_PANEL_COLOUR{0, 0, 0, 190};

// The panel in the window's top-left corner.
constexpr Rectangle AUTHOR_PANEL{8, 8, 300, 156};

// Draws the view when it is on; nothing otherwise. Outside any camera mode.
void draw_author_view(const EditorState& state, const Assets& assets, Vec2 mouse);
