#include "editor/ops/grid_ops.h"

#include <utility>
#include <vector>

#include "editor/ops/moving_positions.h"

namespace {

// Whether a line can be added at `from` on `axis` (GridPos::row or GridPos::col): the grid
// stays within the numbers a GridPos holds, and so does every position that moves on
// (one at the last number would wrap round to 0).
bool can_insert_line(const Level& level, size_t line_count, uint16_t from,
                     uint16_t GridPos::*axis) {
    if (line_count >= GRID_POS_LIMIT) return false;
    bool fits = true;
    for_each_moving_position(level, [&](const GridPos& pos) {
        if (pos.*axis >= from && size_t(pos.*axis) + 1 >= GRID_POS_LIMIT) fits = false;
    });
    return fits;
}

}  // namespace

void duplicate_column(Level& level, uint16_t col) {
    if (col >= grid_width(level)) return;
    if (!can_insert_line(level, grid_width(level), col, &GridPos::col)) return;
    for (TileRow& row : level.tiles) {
        const TileKind copy = row[col];
        row.insert(row.begin() + col, copy);
    }
    for_each_moving_position(level, [col](GridPos& pos) {
        if (pos.col >= col) ++pos.col;
    });
}

void delete_column(Level& level, uint16_t col) {
    if (col >= grid_width(level) || grid_width(level) == 1) return;
    for (TileRow& row : level.tiles)
        row.erase(row.begin() + col);
    for_each_moving_position(level, [col](GridPos& pos) {
        if (pos.col >= col && pos.col != 0) --pos.col;
    });
}

void duplicate_row(Level& level, uint16_t row) {
    if (row >= grid_height(level)) return;
    if (!can_insert_line(level, grid_height(level), row, &GridPos::row)) return;
    std::vector<TileRow>& tiles = level.tiles;
    TileRow copy = tiles[row];
    tiles.insert(tiles.begin() + row, std::move(copy));
    for_each_moving_position(level, [row](GridPos& pos) {
        if (pos.row >= row) ++pos.row;
    });
}

void delete_row(Level& level, uint16_t row) {
    if (row >= grid_height(level) || grid_height(level) == 1) return;
    std::vector<TileRow>& tiles = level.tiles;
    tiles.erase(tiles.begin() + row);
    for_each_moving_position(level, [row](GridPos& pos) {
        if (pos.row >= row && pos.row != 0) --pos.row;
    });
}
