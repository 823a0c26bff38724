/*
 * Turns the selected cells into a window rectangle by sending two opposite corners through the
 * camera, then tints and outlines it.
 */
#include "editor/screen/draw_selection.h"

#include <optional>

#include "editor/ops/editor_camera.h"
#include "editor/ops/selection.h"

void draw_selection(const EditorState& state) {
    const std::optional<CellRect> cells = selected_cells(state);
    if (!cells) return;
    const Vec2 top_left = window_point(
        state.camera, {float(cells->col_begin * TILE_SIZE), float(cells->row_begin * TILE_SIZE)});
    // The end column and row are exclusive: columns 2 to 5 cover cells 2, 3 and 4.
    const Vec2 bottom_right = window_point(
        state.camera, {float(cells->col_end * TILE_SIZE), float(cells->row_end * TILE_SIZE)});
    const Rectangle area{top_left.x, top_left.y, bottom_right.x - top_left.x,
                         bottom_right.y - top_left.y};
    DrawRectangleRec(area, SELECTION_TINT_COLOUR);
    DrawRectangleLinesEx(area, SELECTION_OUTLINE_WIDTH, SELECTION_OUTLINE_COLOUR);
}
