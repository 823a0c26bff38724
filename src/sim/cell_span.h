#pragma once
// Which cells of a row or column a stretch of the world can touch, for drawing only what
// shows.

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "level/level.h"

// Cells [begin, end) of a line of `count` cells.
struct CellSpan {
    size_t begin = 0;
    size_t end = 0;
};

// The cells among `count` that overlap world span [lo, hi], with one more on each side
// against rounding. Empty when either end is not finite (a view of no size).
inline CellSpan cells_overlapping(double lo, double hi, size_t count) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) return {};
    const double first = std::floor(lo / TILE_SIZE) - 1;
    const double last = std::floor(hi / TILE_SIZE) + 1;
    const double size = double(count);
    return {size_t(std::clamp(first, 0.0, size)), size_t(std::clamp(last + 1, 0.0, size))};
}
