/*
 * Answers whether a point or a box lies in filled ground. Points are tested against the exact
 * shape of their cell, slopes included, while boxes are tested against full blocks only, through a
 * shared walk over the cells they reach. The two box tests differ in strictness: box_in_block
 * takes any overlap, box_sunk_into_block ignores what rounding alone could cause.
 */
#include <algorithm>
#include <cmath>

#include "sim/collision.h"

// The corners may be given in either winding order, as the denominator's sign cancels out. If it
// is 0, the weights are infinite or NaN and the result is false.
bool point_in_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Barycentric weights of p; points on an edge have a weight of exactly 0 and count.
    const float denominator = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    const float alpha = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / denominator;
    const float beta = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / denominator;
    const float gamma = 1.0f - alpha - beta;
    return alpha >= 0 && beta >= 0 && gamma >= 0;
}

bool point_in_solid(TileGrid tiles, Vec2 p) {
    // Negative points need this test because cell_index truncates towards zero: -10 would land in
    // cell 0. A point exactly on the far edge passes, but then finds grass past the grid.
    if (p.x < 0 || p.y < 0 || p.x > level_width(tiles) || p.y > level_height(tiles)) return true;
    const uint16_t col = cell_index(p.x);
    const uint16_t row = cell_index(p.y);
    const TileShape shape = tile_shape(tile_at(tiles, row, col));
    const float x = cell_pixel(col);
    const float y = cell_pixel(row);
    const Vec2 top_left{x, y};
    const Vec2 top_right{x + TILE_SIZE, y};
    const Vec2 bottom_left{x, y + TILE_SIZE};
    const Vec2 bottom_right{x + TILE_SIZE, y + TILE_SIZE};
    switch (shape) {
        case TileShape::empty:
            return false;
        case TileShape::block:
            return true;
        case TileShape::bottom_left:
            // The filled half lies on or below the diagonal: 10 across and 20 down is inside, 20
            // across and 10 down is not.
            return point_in_triangle(p, bottom_left, top_left, bottom_right);
        case TileShape::bottom_right:
            return point_in_triangle(p, bottom_right, top_right, bottom_left);
        case TileShape::top_left:
            return point_in_triangle(p, top_left, top_right, bottom_left);
        case TileShape::top_right:
            return point_in_triangle(p, top_right, top_left, bottom_right);
    }
    return true;
}

namespace {

// Whether `hits` holds for a solid cell the box touches (cells outside the grid are grass).
template <typename Hits>
bool any_solid_cell(TileGrid tiles, const Box& box, Hits hits) {
    const uint16_t first_col = cell_index(box.x), last_col = cell_index(box.x + box.w);
    const uint16_t first_row = cell_index(box.y), last_row = cell_index(box.y + box.h);
    // Both loops stop on equality after testing the last cell, so a range that wraps from 65535 to
    // 0 is still walked; a <= test would skip it.
    for (uint16_t row = first_row;; ++row) {
        for (uint16_t col = first_col;; ++col) {
            const Box cell{cell_pixel(col), cell_pixel(row), TILE_SIZE, TILE_SIZE};
            if (is_solid(tile_at(tiles, row, col)) && hits(cell)) return true;
            if (col == last_col) break;
        }
        if (row == last_row) break;
    }
    return false;
}

}  // namespace

bool box_in_block(TileGrid tiles, const Box& box) {
    return any_solid_cell(tiles, box, [&](const Box& cell) { return boxes_overlap(box, cell); });
}

float coordinate_rounding(TileGrid tiles) {
    const float far = std::max(level_width(tiles), level_height(tiles)) + TILE_SIZE;
    // Twice the gap between neighbouring floats at the far edge: for 100 cells, 3636 has a spacing
    // of 1/4096, so the slack is 1/2048 pixel.
    return 2 * (std::nextafter(far, INFINITY) - far);
}

bool box_sunk_into_block(TileGrid tiles, const Box& box) {
    const float slack = coordinate_rounding(tiles);
    return any_solid_cell(tiles, box, [&](const Box& cell) {
        const auto overlap = overlap_of(box, cell);
        // Both axes must exceed the slack, since a box resting on a block overlaps it widely in x
        // but by at most a rounding error in y.
        return overlap && overlap->x > slack && overlap->y > slack;
    });
}
