#pragma once
// The brush palette of the author's view: every tile kind's picture, drawn from the tile
// atlas as the level's tiles are, in TileKind order; the brush held outlined, the one under
// the mouse lit, and the name of the one under the mouse (or of the brush held) under them.

#include "editor/ops/editor_state.h"
#include "editor/ops/window_box.h"
#include "raylib.h"
#include "render/assets.h"
#include "sim/vec2.h"

constexpr Color PALETTE_COLOUR{24, 24, 28, 255};
constexpr Color PALETTE_HOVER_COLOUR{255, 255, 255, 255};

// Outside any camera mode, in `box` (author_view_layout).
void draw_palette(const EditorState& state, const Assets& assets, const WindowBox& box, Vec2 mouse);
