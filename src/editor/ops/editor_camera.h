#pragma once
// The editor's view: the cell under the mouse, scrolling, zoom, and which cells can show.

#include <cstddef>
#include <optional>

#include "editor/ops/editor_state.h"
#include "level/cell_rect.h"
#include "level/level.h"
#include "sim/vec2.h"

// The world point the view shows at window point `window`, and back: the editor's one pair
// of conversions between the window and the world.
Vec2 world_point(const EditorCamera& camera, Vec2 window);
Vec2 window_point(const EditorCamera& camera, Vec2 world);

// The cell under the mouse, two ways. Editing acts on `cursor_cell`, clamped into the grid:
// left of or above the grid is column or row 0, beyond its right or bottom edge the last
// column or row. None past row or column 65,535 of a bigger grid, which no GridPos can
// name: nothing is done there.
std::optional<GridPos> cursor_cell(const EditorState& state, Vec2 mouse);
// Lint's markers hover on `cell_under`, not clamped, since lint also names cells outside
// the grid: none left of or above the grid's corner, or past what a GridPos can number.
std::optional<GridPos> cell_under(const EditorCamera& camera, Vec2 mouse);

enum class ScrollDirection { up, left, down, right };

// Moves the view 4 window pixels, so the same distance on screen at any zoom.
void scroll_view(EditorCamera& camera, ScrollDirection direction);

// The zoom acts about window point (432, 432), where the target stays.
void halve_zoom(EditorCamera& camera);
void double_zoom(EditorCamera& camera);

// The wheel: doubles (`in`) or halves the zoom as the keys do, about window point `mouse`,
// so the world point under the mouse stays under it.
void zoom_about(EditorCamera& camera, Vec2 mouse, bool in);

// The middle button held: the world follows the mouse, `moved` window pixels.
void drag_view(EditorCamera& camera, Vec2 moved);

// Every cell that can cover part of a window of `width` x `height` pixels, with a margin of
// one cell on each side; drawing only these gives the same picture as drawing them all.
// Empty when the view is degenerate (a zoom that has run down to 0 or up to infinity).
CellRect visible_cells(const EditorState& state, float width, float height);
