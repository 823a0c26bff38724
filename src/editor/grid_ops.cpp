/*
 * Inserts or removes one grid line and then shifts the start, finish cells, carrots and enemies,
 * so that they stay with their tiles. Both steps must happen together, or positions would point at
 * the wrong cells. An index outside the grid changes nothing.
 */
#include "editor/grid_ops.h"

#include <utility>
#include <vector>

namespace {

// Calls `move` on every position that follows the cells: the start, the finish cells, the
// carrots and the enemies.
template <typename Move>
void move_positions(Level& level, Move move) {
    move(level.start);
    for (GridPos& pos : level.finish)
        move(pos);
    for (GridPos& pos : level.carrots)
        move(pos);
    for (EnemySpawn& enemy : level.enemies)
        move(enemy.pos);
}

}  // namespace

void duplicate_column(EditorState& state, uint16_t col) {
    if (col >= grid_width(state)) return;
    for (TileRow& row : state.level.tiles) {
        const TileKind copy = row[col];
        row.insert(row.begin() + col, copy);
    }
    move_positions(state.level, [col](GridPos& pos) {
        // The copy goes in before the original, so things on the column move right with the
        // original: duplicating column 2 takes columns 1, 2 and 5 to 1, 3 and 6.
        if (pos.col >= col) ++pos.col;
    });
}

void delete_column(EditorState& state, uint16_t col) {
    // The last column is never deleted, so the grid keeps a width of at least 1.
    if (col >= grid_width(state) || grid_width(state) == 1) return;
    for (TileRow& row : state.level.tiles)
        row.erase(row.begin() + col);
    move_positions(state.level, [col](GridPos& pos) {
        // Things on the deleted column are kept and move one left: deleting column 3 takes 3 to 2
        // and 5 to 4. At column 0 they stay put, since there is nothing to the left.
        if (pos.col >= col && pos.col != 0) --pos.col;
    });
}

void duplicate_row(EditorState& state, uint16_t row) {
    if (row >= grid_height(state)) return;
    std::vector<TileRow>& tiles = state.level.tiles;
    TileRow copy = tiles[row];
    tiles.insert(tiles.begin() + row, std::move(copy));
    move_positions(state.level, [row](GridPos& pos) {
        if (pos.row >= row) ++pos.row;
    });
}

void delete_row(EditorState& state, uint16_t row) {
    if (row >= grid_height(state) || grid_height(state) == 1) return;
    std::vector<TileRow>& tiles = state.level.tiles;
    tiles.erase(tiles.begin() + row);
    move_positions(state.level, [row](GridPos& pos) {
        // The same rule for rows: things on a deleted row 0 stay on row 0, which is now the row
        // that was below.
        if (pos.row >= row && pos.row != 0) --pos.row;
    });
}
