#pragma once

#include "editor/ops/editor_camera.h"
#include "editor/ops/editor_state.h"
#include "raylib.h"
#include "render/assets.h"
#include "render/grid_picture.h"

// The editor's view as a raylib camera: no rotation, the target at window point (432, 432).
Camera2D editor_camera2d(const EditorCamera& camera);

// The window rectangle of cells [row, row + rows) x [col, col + cols) under the camera, for
// what is drawn over the level in window pixels.
Rectangle cells_in_window(const EditorCamera& camera, size_t row, size_t col, size_t rows,
                          size_t cols);

// Marks on a cell (outlines, badges) keep this size in window pixels when its cells are
// smaller, zoomed out.
constexpr float SMALLEST_CELL_MARK = 10;

// A cell's rectangle in the window, grown about its centre to SMALLEST_CELL_MARK.
Rectangle cell_mark(const EditorCamera& camera, GridPos cell);

// How the grid is drawn. Tile by tile costs a quad per cell on screen, tens of thousands
// zoomed out; the grid picture costs one quad at any zoom and shows the same pixels.
enum class GridDrawing { tile_by_tile, picture };

// Below this zoom (cells under 36 pixels) the editor draws the grid as one picture.
constexpr float GRID_PICTURE_BELOW_ZOOM = 1;

// The editor's choice at the camera's zoom; tile by tile when `picture` cannot be drawn.
GridDrawing grid_drawing(const EditorCamera& camera, const GridPicture& picture);

// The level under the editor's camera: the tiles of `tiles` (visible_cells for the window,
// since drawing the others changes no pixel) drawn as `how` says, the player at the start,
// the finish cells, the enemies as they start and the carrots. Drawing through `picture`
// brings it up to date with the grid first.
void draw_editor_level(const EditorState& state, const Assets& assets, const CellRect& tiles,
                       GridPicture& picture, GridDrawing how);
