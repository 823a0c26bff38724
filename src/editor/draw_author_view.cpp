/*
 * Draws the author view in window pixels: marks on changed cells, an outline on the cell under the
 * mouse, and a text panel. It only reads EditorState, so the countdown of the change marks has to
 * run elsewhere. Cell positions get the camera applied here by hand; drawing inside a raylib
 * camera mode would apply it twice.
 */
#include "editor/draw_author_view.h"

#include <cstdio>
#include <optional>
#include <string>

#include "editor/editor_camera.h"
#include "level/keywords.h"
#include "render/tile_atlas.h"

namespace {

constexpr float TEXT_SIZE = 20;
constexpr float TEXT_SPACING = 1;
constexpr float LINE_HEIGHT = 24;
constexpr float PADDING = 10;
constexpr float BRUSH_SIZE = 36;

// The window rectangle of cells [row, row + rows) x [col, col + cols) under the camera.
Rectangle window_rect(const EditorCamera& camera, size_t row, size_t col, size_t rows,
                      size_t cols) {
    // The camera's target lands on EDITOR_VIEW_CENTER, and distances from it grow with the zoom:
    // at zoom 2, an edge 10 units right of the target is drawn 20 pixels right of the centre.
    const float x = (float(col) * TILE_SIZE - camera.target.x) * camera.zoom + EDITOR_VIEW_CENTER;
    const float y = (float(row) * TILE_SIZE - camera.target.y) * camera.zoom + EDITOR_VIEW_CENTER;
    return {x, y, float(cols) * TILE_SIZE * camera.zoom, float(rows) * TILE_SIZE * camera.zoom};
}

void draw_change_marks(const EditorState& state) {
    if (state.change_mark_frames <= 0) return;
    // The ends are one past the last cell, so rows 2 to 5 make a mark 3 rows high.
    for (const CellRect& cells : state.history.changed) {
        DrawRectangleRec(
            window_rect(state.camera, cells.row_begin, cells.col_begin,
                        cells.row_end - cells.row_begin, cells.col_end - cells.col_begin),
            CHANGE_MARK_COLOUR);
    }
}

void draw_line(const Assets& assets, const std::string& text, float x, float y) {
    DrawTextEx(assets.font, text.c_str(), {x, y}, TEXT_SIZE, TEXT_SPACING, RAYWHITE);
}

void draw_panel(const EditorState& state, const Assets& assets, std::optional<GridPos> cursor) {
    DrawRectangleRec(AUTHOR_PANEL, AUTHOR_PANEL_COLOUR);
    const float left = AUTHOR_PANEL.x + PADDING;
    float y = AUTHOR_PANEL.y + PADDING;
    DrawTexturePro(assets.tile_atlas, tile_atlas_source(state.brush),
                   {left, y, BRUSH_SIZE, BRUSH_SIZE}, {0, 0}, 0, WHITE);
    // Centres the text on the brush's tile: (36 - 20) / 2 puts it 8 pixels below the tile's top.
    draw_line(assets, TILE_KEYWORDS[int(state.brush)], left + BRUSH_SIZE + PADDING,
              y + (BRUSH_SIZE - TEXT_SIZE) / 2);
    y += BRUSH_SIZE + PADDING / 2;
    using std::to_string;
    // Without a cell the line shows a dash, so the lines below never shift.
    draw_line(assets,
              cursor ? "cell " + to_string(cursor->row) + ", " + to_string(cursor->col) : "cell -",
              left, y);
    y += LINE_HEIGHT;
    draw_line(assets,
              "grid " + to_string(grid_height(state)) + " x " + to_string(grid_width(state)), left,
              y);
    y += LINE_HEIGHT;
    char zoom[32];
    std::snprintf(zoom, sizeof zoom, "zoom %g", double(state.camera.zoom));
    draw_line(assets, zoom, left, y);
    y += LINE_HEIGHT;
    // Stays last, so that its absence leaves no gap.
    if (has_unsaved_changes(state)) draw_line(assets, "unsaved", left, y);
}

}  // namespace

void draw_author_view(const EditorState& state, const Assets& assets, Vec2 mouse) {
    if (!state.author_view) return;
    draw_change_marks(state);
    const std::optional<GridPos> cursor = cursor_cell(state, mouse);
    if (cursor) {
        DrawRectangleLinesEx(window_rect(state.camera, cursor->row, cursor->col, 1, 1),
                             CURSOR_OUTLINE_WIDTH, CURSOR_OUTLINE_COLOUR);
    }
    // Drawn after the marks and the outline, to cover them where they overlap.
    draw_panel(state, assets, cursor);
}
