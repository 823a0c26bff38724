#pragma once
// A piece of a level: the tiles of a rectangle of cells and the finish cells, carrots and
// enemies standing in it (not the start), their positions counted from the rectangle's
// top-left cell. What Ctrl+C copies and Ctrl+V pastes.

#include <vector>

#include "editor/ops/edit_steps.h"
#include "level/level.h"

struct Piece {
    std::vector<TileRow> tiles;  // rectangular, at least one cell
    std::vector<GridPos> finish;
    std::vector<GridPos> carrots;
    std::vector<EnemySpawn> enemies;
    friend bool operator==(const Piece&, const Piece&) = default;
};

inline size_t piece_height(const Piece& piece) {
    return piece.tiles.size();
}
inline size_t piece_width(const Piece& piece) {
    return piece.tiles[0].size();
}

// The piece of `level` in `cells` (which must lie in the grid), its entries in list order.
Piece piece_of(const Level& level, const CellRect& cells);
