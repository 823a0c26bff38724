#pragma once
// The properties panel (F2), drawn over the editor in window pixels in the game's font:
// its rows with the chosen one lit, an "x" on the rows that can be removed, and the chosen
// line as the dialogue box will show it, wrapped the same way, with a warning when it needs
// more lines than the box shows.

#include "editor/editor_state.h"
#include "raylib.h"
#include "render/assets.h"
#include "sim/vec2.h"

constexpr Color PROPERTIES_PANEL_COLOUR{0, 0, 0, 210};
constexpr Color PANEL_CHOSEN_ROW_COLOUR{0, 120, 160, 255};
constexpr Color PANEL_WARNING_COLOUR{255, 90, 60, 255};

// Draws the panel when it is open; nothing otherwise. Outside any camera mode.
void draw_properties_panel(const EditorState& state, const Assets& assets, Vec2 window_size);
