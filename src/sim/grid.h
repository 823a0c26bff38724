#pragma once
// Cell lookups of the grid in play. Cells outside the grid, including those past the end
// of a row shorter than row 0, are solid grass, so nothing ever reads outside the grid.

#include <cstddef>
#include <cstdint>

#include "level/level.h"
#include "sim/play_state.h"

// An axis-aligned box in world pixels: top-left corner and size.
struct Box {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

// Strict overlap: boxes that only touch do not overlap.
inline bool boxes_overlap(const Box& a, const Box& b) {
    return (a.x > b.x ? a.x : b.x) < (a.x + a.w < b.x + b.w ? a.x + a.w : b.x + b.w) &&
           (a.y > b.y ? a.y : b.y) < (a.y + a.h < b.y + b.h ? a.y + a.h : b.y + b.h);
}

inline Box player_box(const PlayState& play) {
    return {play.player_pos.x, play.player_pos.y, TILE_SIZE, TILE_SIZE};
}

inline Box enemy_box(const Enemy& enemy) {
    const Vec2 size = enemy_size(enemy.kind);
    return {enemy.pos.x, enemy.pos.y, size.x, size.y};
}

// The cell index of a world coordinate: divided by 36, truncated towards zero, low 16
// bits kept, so (-36, 0) falls into cell 0 and more negative values wrap to large
// (solid) indices. Values too large to index anything count as outside the grid.
inline uint16_t cell_index(float coord) {
    const float cells = coord / TILE_SIZE;
    if (!(cells > -9.0e18f && cells < 9.0e18f)) return UINT16_MAX;
    return uint16_t(int64_t(cells));
}

// The world coordinate of a cell's edge, computed in 16 bits like the cell indices.
inline float cell_pixel(uint32_t index) {
    return float(uint16_t(index * TILE_SIZE));
}

// A cell's top-left corner in world pixels, in the same 16 bits.
inline Vec2 cell_corner(GridPos cell) {
    return {cell_pixel(cell.col), cell_pixel(cell.row)};
}

inline size_t grid_rows(const PlayState& play) {
    return play.tiles.size();
}

// Every bound uses the length of row 0.
inline size_t grid_cols(const PlayState& play) {
    return play.tiles.empty() ? 0 : play.tiles[0].size();
}

inline float level_width(const PlayState& play) {
    return float(grid_cols(play) * TILE_SIZE);
}

inline float level_height(const PlayState& play) {
    return float(grid_rows(play) * TILE_SIZE);
}

inline TileKind tile_at(const PlayState& play, size_t row, size_t col) {
    if (row >= play.tiles.size() || col >= grid_cols(play)) return TileKind::grass;
    const TileRow& cells = play.tiles[row];
    return col < cells.size() ? cells[col] : TileKind::grass;
}
