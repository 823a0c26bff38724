#pragma once
// The properties panel (F2), drawn over the editor in window pixels in the game's font:
// its rows with the chosen one lit, an "x" on the rows that can be removed, and the chosen
// line as the dialogue box will show it, wrapped the same way, with its caret and a warning
// when it needs more lines than the box shows.

#include "editor/ops/editor_state.h"
#include "raylib.h"
#include "render/assets.h"
#include "sim/vec2.h"

constexpr Color PROPERTIES_PANEL_COLOUR{0, 0, 0, 255};
// Over the whole window under the open panel: the panel has the keyboard and the mouse.
constexpr Color PANEL_DIMMING_COLOUR{0, 0, 0, 110};
// The caret in the line's preview, in a colour of its own beside the black text.
constexpr Color PANEL_CARET_COLOUR{230, 40, 40, 255};
constexpr float PANEL_CARET_WIDTH = 2;
constexpr Color PANEL_CHOSEN_ROW_COLOUR{0, 120, 160, 255};
constexpr Color PANEL_WARNING_COLOUR{255, 90, 60, 255};

// Draws the panel when it is open, in its box of the boxes' layout; nothing otherwise.
// Outside any camera mode.
void draw_properties_panel(const EditorState& state, const Assets& assets, Vec2 window_size);
// While the panel is open, dims everything drawn so far, the whole window, before the panel
// is drawn over it.
void draw_panel_dimming(const EditorState& state, Vec2 window_size);
