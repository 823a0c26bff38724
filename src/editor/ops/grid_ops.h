#pragma once
// Duplicating and deleting whole rows and columns of the grid. The start, finish cells,
// carrots and enemies move with the cells after the change; timed spawns and dialogue
// sources keep their cells.

#include <cstddef>
#include <cstdint>

#include "level/level.h"

// The editor keeps the grid rectangular with at least one cell, so row 0's length is every
// row's.
inline size_t grid_height(const Level& level) {
    return level.tiles.size();
}
inline size_t grid_width(const Level& level) {
    return level.tiles[0].size();
}

// Inserts a copy of column `col` beside it; positions in columns >= col move right by one.
// Refused, leaving the level as it was, when the grid would have more columns than a GridPos
// can number or a position that moves is in column 65,535.
void duplicate_column(Level& level, uint16_t col);
// Removes column `col`; positions in columns >= col move left by one, except in column 0.
// The last remaining column is never deleted.
void delete_column(Level& level, uint16_t col);
// Inserts a copy of row `row` below it; positions in rows >= row move down by one. Refused
// as duplicate_column is, at 65,536 rows or with a position in row 65,535 moving.
void duplicate_row(Level& level, uint16_t row);
// Removes row `row`; positions in rows >= row move up by one, except in row 0. The last
// remaining row is never deleted.
void delete_row(Level& level, uint16_t row);
