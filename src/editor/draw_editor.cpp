/*
 * Maps the editor's camera to a raylib one and paints the level in world pixels. Later draws cover
 * earlier ones: where things share a cell, finish cells hide the player at the start, and carrots
 * lie on top.
 */
#include "editor/draw_editor.h"

#include "render/draw_world.h"
#include "sim/play_state.h"

Camera2D editor_camera2d(const EditorCamera& camera) {
    // The offset pins the target to the view's centre and zoom scales around it: at zoom 0.5, a
    // point 100 world pixels right of the target lands 50 window pixels right of the centre.
    return Camera2D{.offset = {EDITOR_VIEW_CENTER, EDITOR_VIEW_CENTER},
                    .target = {camera.target.x, camera.target.y},
                    .rotation = 0,
                    .zoom = camera.zoom};
}

void draw_editor_level(const EditorState& state, const Assets& assets, const CellRange& cells) {
    const Level& level = state.level;
    // Tiles at their true positions, which the range was computed from.
    for (size_t row = cells.row_begin; row < cells.row_end; ++row) {
        const TileRow& tiles = level.tiles[row];
        for (size_t col = cells.col_begin; col < cells.col_end; ++col) {
            // The tile kind's numeric value picks the texture, so tile_textures must follow the
            // enum's order.
            DrawTexture(assets.tile_textures[size_t(tiles[col])], int(col) * TILE_SIZE,
                        int(row) * TILE_SIZE, WHITE);
        }
    }
    const Vector2 start = cell_corner(level.start);
    draw_player({start.x, start.y}, 0, level.player_type, 0, level.start_facing, assets);
    for (GridPos cell : level.finish) {
        DrawRectangleV(cell_corner(cell), {TILE_SIZE, TILE_SIZE}, BROWN);
    }
    for (const EnemySpawn& spawn : level.enemies) {
        draw_enemy(make_enemy(spawn.type, spawn.pos, 0), assets);
    }
    for (GridPos cell : level.carrots) {
        DrawTextureV(assets.carrot_sprite, cell_corner(cell), WHITE);
    }
}
