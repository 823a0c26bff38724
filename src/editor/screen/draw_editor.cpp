/*
 * Draws the level being edited and turns cells into window rectangles for what is laid over it.
 * The tiles come first, through the grid picture or one by one, and the player, finish cells,
 * enemies and carrots follow on top in that order. grid_drawing picks the way from the zoom, but
 * draw_editor_level tests the picture again, so asking for it is a wish and not a promise. The
 * level is drawn in world coordinates and needs the editor's camera active, while cells_in_window
 * has already applied the camera.
 */
#include "editor/screen/draw_editor.h"

#include "render/draw_world.h"
#include "render/tile_atlas.h"
#include "render/to_vector2.h"
#include "sim/grid.h"
#include "sim/play_state.h"

Camera2D editor_camera2d(const EditorCamera& camera) {
    return Camera2D{.offset = {EDITOR_VIEW_CENTER, EDITOR_VIEW_CENTER},
                    .target = {camera.target.x, camera.target.y},
                    .rotation = 0,
                    .zoom = camera.zoom};
}

// With no rotation, one converted corner and a size scaled by the zoom are enough. At zoom 0.5, 3
// columns of 36 pixels come out 54 wide.
Rectangle cells_in_window(const EditorCamera& camera, size_t row, size_t col, size_t rows,
                          size_t cols) {
    const Vec2 corner = window_point(camera, {float(col) * TILE_SIZE, float(row) * TILE_SIZE});
    return {corner.x, corner.y, float(cols) * TILE_SIZE * camera.zoom,
            float(rows) * TILE_SIZE * camera.zoom};
}

Rectangle cell_mark(const EditorCamera& camera, GridPos cell) {
    const Rectangle r = cells_in_window(camera, cell.row, cell.col, 1, 1);
    // Cells are square, so the width alone decides. A cell 4 pixels wide at x = 100 gets a mark
    // from 100 + 2 - 5 = 97 to 107, still centred on 102.
    if (r.width >= SMALLEST_CELL_MARK) return r;
    return {r.x + r.width / 2 - SMALLEST_CELL_MARK / 2, r.y + r.height / 2 - SMALLEST_CELL_MARK / 2,
            SMALLEST_CELL_MARK, SMALLEST_CELL_MARK};
}

GridDrawing grid_drawing(const EditorCamera& camera, const GridPicture& picture) {
    // The comparison is strict: at zoom 1 exactly, tiles are drawn one by one.
    return grid_picture_usable(picture) && camera.zoom < GRID_PICTURE_BELOW_ZOOM
               ? GridDrawing::picture
               : GridDrawing::tile_by_tile;
}

namespace {

void draw_tiles_one_by_one(const Level& level, const Assets& assets, const CellRect& cells) {
    // Tiles at their true positions, which the range was computed from.
    begin_opaque_tiles();
    // The range indexes the level's rows and columns directly, so it must lie within the grid; its
    // ends are exclusive.
    for (size_t row = cells.row_begin; row < cells.row_end; ++row) {
        const TileRow& tiles = level.tiles[row];
        for (size_t col = cells.col_begin; col < cells.col_end; ++col) {
            DrawTextureRec(assets.tile_atlas, tile_atlas_source(tiles[col]),
                           {float(col * TILE_SIZE), float(row * TILE_SIZE)}, WHITE);
        }
    }
    end_opaque_tiles();
}

}  // namespace

void draw_editor_level(const EditorState& state, const Assets& assets, const CellRect& cells,
                       GridPicture& picture, GridDrawing how) {
    const Level& level = state.level;
    // A grid larger than the renderer's largest texture has no picture: tile by tile.
    if (how == GridDrawing::picture && grid_picture_usable(picture) &&
        grid_picture_fits(picture, grid_height(state), grid_width(state))) {
        // This has to come before the drawing, or edits made since the last update would not show.
        update_grid_picture(picture, level.tiles);
        draw_grid_picture(picture, assets.tile_atlas, cells.row_begin, cells.row_end,
                          cells.col_begin, cells.col_end);
    } else {
        draw_tiles_one_by_one(level, assets, cells);
    }
    draw_player(cell_corner(level.start), 0, level.player_type, 0, level.start_facing, assets);
    for (GridPos cell : level.finish) {
        DrawRectangleV(to_vector2(cell_corner(cell)), {TILE_SIZE, TILE_SIZE}, BROWN);
    }
    for (const EnemySpawn& spawn : level.enemies) {
        // A temporary enemy is made from each spawn on every draw, so enemies appear as they start
        // and the level stays untouched.
        draw_enemy(make_enemy(spawn.type, spawn.pos, 0), assets);
    }
    for (GridPos cell : level.carrots) {
        DrawTextureV(assets.carrot_sprite, to_vector2(cell_corner(cell)), WHITE);
    }
}
