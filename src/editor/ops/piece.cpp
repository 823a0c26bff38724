/*
 * Copies a rectangle of a level into a free-standing Piece. Tiles are taken row by row, then each
 * list is scanned and entries inside the rectangle are kept with positions rebased to its corner.
 */
#include "editor/ops/piece.h"

namespace {

// The cell must lie inside the rectangle, or the subtraction would wrap; row 7 in one starting at
// row 5 becomes 2.
GridPos relative(GridPos cell, const CellRect& cells) {
    return {uint16_t(cell.row - cells.row_begin), uint16_t(cell.col - cells.col_begin)};
}

}  // namespace

Piece piece_of(const Level& level, const CellRect& cells) {
    Piece piece;
    piece.tiles.reserve(cells.row_end - cells.row_begin);
    for (size_t row = cells.row_begin; row < cells.row_end; ++row) {
        const TileRow& tiles = level.tiles[row];
        piece.tiles.emplace_back(tiles.begin() + std::ptrdiff_t(cells.col_begin),
                                 tiles.begin() + std::ptrdiff_t(cells.col_end));
    }
    for (GridPos cell : level.finish) {
        if (cell_in(cells, cell)) piece.finish.push_back(relative(cell, cells));
    }
    for (GridPos cell : level.carrots) {
        if (cell_in(cells, cell)) piece.carrots.push_back(relative(cell, cells));
    }
    for (const EnemySpawn& enemy : level.enemies) {
        if (cell_in(cells, enemy.pos))
            piece.enemies.push_back({relative(enemy.pos, cells), enemy.type});
    }
    return piece;
}
