#pragma once
// Cell lookups of a level's grid. Cells outside the grid, including those past the end
// of a row shorter than row 0, are solid grass, so nothing ever reads outside the grid.

#include <cstddef>
#include <cstdint>
#include <span>

#include "level/level.h"
#include "sim/vec2.h"

// The level's tile rows, tiles[row][col], as the play state and the level hold them.
using TileGrid = std::span<const TileRow>;

// The cell index of a world coordinate: divided by 36, truncated towards zero, low 16
// bits kept, so (-36, 0) falls into cell 0 and more negative values wrap to large
// (solid) indices. Values too large to index anything count as outside the grid.
inline uint16_t cell_index(float coord) {
    const float cells = coord / TILE_SIZE;
    if (!(cells > -9.0e18f && cells < 9.0e18f)) return UINT16_MAX;
    return uint16_t(int64_t(cells));
}

// The most cells a grid may have across or down for its pixel positions to fit those 16
// bits (36 x 1,820 = 65,520): past it the positions wrap round and play goes wrong.
constexpr size_t LARGEST_PLAYABLE_GRID = 1820;

// The world coordinate of a cell's edge, computed in 16 bits like the cell indices.
inline float cell_pixel(uint32_t index) {
    return float(uint16_t(index * TILE_SIZE));
}

// A cell's top-left corner in world pixels, in the same 16 bits.
inline Vec2 cell_corner(GridPos cell) {
    return {cell_pixel(cell.col), cell_pixel(cell.row)};
}

inline size_t grid_rows(TileGrid tiles) {
    return tiles.size();
}

// Every bound uses the length of row 0.
inline size_t grid_cols(TileGrid tiles) {
    return tiles.empty() ? 0 : tiles[0].size();
}

// Past the last row or past row 0's length.
inline bool outside_grid(TileGrid tiles, GridPos cell) {
    return cell.row >= grid_rows(tiles) || cell.col >= grid_cols(tiles);
}

inline float level_width(TileGrid tiles) {
    return float(grid_cols(tiles) * TILE_SIZE);
}

inline float level_height(TileGrid tiles) {
    return float(grid_rows(tiles) * TILE_SIZE);
}

inline TileKind tile_at(TileGrid tiles, size_t row, size_t col) {
    if (row >= tiles.size() || col >= grid_cols(tiles)) return TileKind::grass;
    const TileRow& cells = tiles[row];
    return col < cells.size() ? cells[col] : TileKind::grass;
}
