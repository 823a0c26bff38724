#pragma once
// A rectangle of a level's grid, for what the editor selects, marks and draws and for the
// blocks of cells a drawing takes from the grid at once.

#include <cstddef>

#include "level/level.h"

// Rows [row_begin, row_end) and columns [col_begin, col_end) of the grid.
struct CellRect {
    size_t row_begin = 0;
    size_t row_end = 0;
    size_t col_begin = 0;
    size_t col_end = 0;
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

inline bool cell_in(const CellRect& cells, GridPos cell) {
    return cell.row >= cells.row_begin && cell.row < cells.row_end && cell.col >= cells.col_begin &&
           cell.col < cells.col_end;
}
