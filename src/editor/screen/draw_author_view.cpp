/*
 * Paints the author's view over the level in window pixels, reading everything from EditorState
 * and changing none of it. draw_author_view works back to front: change marks, then the cursor
 * outline, then the opaque panel and the palette, so the panel hides marks and outline that reach
 * under it. The cell under the mouse is worked out once and serves both the outline and the
 * panel's text.
 */
#include "editor/screen/draw_author_view.h"

#include <cstdio>
#include <optional>
#include <string>

#include "editor/ops/editor_camera.h"
#include "editor/screen/draw_editor.h"
#include "editor/screen/draw_palette.h"
#include "level/keywords.h"
#include "render/tile_atlas.h"

namespace {

constexpr float TEXT_SIZE = 20;
constexpr float TEXT_SPACING = 1;
constexpr float LINE_HEIGHT = 24;
constexpr float PADDING = 10;
constexpr float BRUSH_SIZE = 36;

// Row and column ends are exclusive: row_begin 2 and row_end 5 give a mark 3 rows high.
void draw_change_marks(const EditorState& state) {
    if (state.change_mark_frames <= 0) return;
    for (const CellRect& cells : state.history.changed) {
        DrawRectangleRec(
            cells_in_window(state.camera, cells.row_begin, cells.col_begin,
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
    // The name is centred against the picture: (36 - 20) / 2 puts it 8 pixels below the picture's
    // top.
    draw_line(assets, TILE_KEYWORDS[int(state.brush)], left + BRUSH_SIZE + PADDING,
              y + (BRUSH_SIZE - TEXT_SIZE) / 2);
    y += BRUSH_SIZE + PADDING / 2;
    using std::to_string;
    draw_line(assets,
              cursor ? "cell " + to_string(cursor->row) + ", " + to_string(cursor->col) : "cell -",
              left, y);
    y += LINE_HEIGHT;
    draw_line(assets,
              "grid " + to_string(grid_height(state)) + " x " + to_string(grid_width(state)), left,
              y);
    y += LINE_HEIGHT;
    char zoom[32];
    // %g drops trailing zeros, so 1 reads "zoom 1" and 0.5 reads "zoom 0.5".
    std::snprintf(zoom, sizeof zoom, "zoom %g", double(state.camera.zoom));
    draw_line(assets, zoom, left, y);
    y += LINE_HEIGHT;
    // While its frames last, the save note takes the place of "unsaved". Only the exact text
    // "saved" counts as success; any other note is shown as the reason for a failure, so that word
    // must stay the same here and where the note is set.
    if (state.save_note_frames > 0) {
        const bool saved = state.save_note == "saved";
        DrawTextEx(assets.font, (saved ? state.save_note : "not saved: " + state.save_note).c_str(),
                   {left, y}, TEXT_SIZE, TEXT_SPACING, saved ? RAYWHITE : SAVE_FAILED_COLOUR);
    } else if (has_unsaved_changes(state)) {
        draw_line(assets, "unsaved", left, y);
    }
}

}  // namespace

void draw_author_view(const EditorState& state, const Assets& assets, Vec2 mouse, Vec2 window) {
    if (!state.author_view) return;
    draw_change_marks(state);
    const std::optional<GridPos> cursor = cursor_cell(state, mouse);
    if (cursor) {
        DrawRectangleLinesEx(cells_in_window(state.camera, cursor->row, cursor->col, 1, 1),
                             CURSOR_OUTLINE_WIDTH, CURSOR_OUTLINE_COLOUR);
    }
    draw_panel(state, assets, cursor);
    draw_palette(state, assets, author_view_layout(state, window).palette, mouse);
}
