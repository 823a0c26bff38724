#include "editor/ops/grid_ops.h"

#include <utility>
#include <vector>

namespace {

// Calls `visit` on every position that follows the cells: the start, the finish cells, the
// carrots and the enemies. `LevelRef` is Level or const Level.
template <typename LevelRef, typename Visit>
void for_each_moving_position(LevelRef& level, Visit visit) {
    visit(level.start);
    for (auto& pos : level.finish)
        visit(pos);
    for (auto& pos : level.carrots)
        visit(pos);
    for (auto& enemy : level.enemies)
        visit(enemy.pos);
}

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

void duplicate_column(EditorState& state, uint16_t col) {
    if (col >= grid_width(state)) return;
    if (!can_insert_line(state.level, grid_width(state), col, &GridPos::col)) return;
    for (TileRow& row : state.level.tiles) {
        const TileKind copy = row[col];
        row.insert(row.begin() + col, copy);
    }
    for_each_moving_position(state.level, [col](GridPos& pos) {
        if (pos.col >= col) ++pos.col;
    });
}

void delete_column(EditorState& state, uint16_t col) {
    if (col >= grid_width(state) || grid_width(state) == 1) return;
    for (TileRow& row : state.level.tiles)
        row.erase(row.begin() + col);
    for_each_moving_position(state.level, [col](GridPos& pos) {
        if (pos.col >= col && pos.col != 0) --pos.col;
    });
}

void duplicate_row(EditorState& state, uint16_t row) {
    if (row >= grid_height(state)) return;
    if (!can_insert_line(state.level, grid_height(state), row, &GridPos::row)) return;
    std::vector<TileRow>& tiles = state.level.tiles;
    TileRow copy = tiles[row];
    tiles.insert(tiles.begin() + row, std::move(copy));
    for_each_moving_position(state.level, [row](GridPos& pos) {
        if (pos.row >= row) ++pos.row;
    });
}

void delete_row(EditorState& state, uint16_t row) {
    if (row >= grid_height(state) || grid_height(state) == 1) return;
    std::vector<TileRow>& tiles = state.level.tiles;
    tiles.erase(tiles.begin() + row);
    for_each_moving_position(state.level, [row](GridPos& pos) {
        if (pos.row >= row && pos.row != 0) --pos.row;
    });
}
