#include <algorithm>

#include "sim/collision.h"

namespace {

// The distance from the box's bottom edge down to the walkable surface of a filled cell.
// Slopes are probed at the box edge nearer their low side; blocks and the flat tops of
// ceilings offer their top edge.
inline float surface_gap(TileShape shape, const Box& box, float cell_x, float cell_y) {
    const float bottom = box.y + box.h;
    switch (shape) {
        case TileShape::bottom_left: {
            const float f = std::min(std::max(box.x - cell_x, 0.0f), float(TILE_SIZE));
            return cell_y + f - bottom;
        }
        case TileShape::bottom_right: {
            const float f = std::min(std::max(box.x + box.w - cell_x, 0.0f), float(TILE_SIZE));
            return cell_y + TILE_SIZE - f - bottom;
        }
        default:
            return cell_y - bottom;
    }
}

// The first row from `row` down, but not past `limit`, whose cell in `col` is not empty.
// Cells below the last row are solid, so the scan ends there at the latest.
inline size_t first_filled_row(TileGrid tiles, uint16_t col, size_t row, size_t limit) {
    if (col >= grid_cols(tiles)) return row;
    for (const size_t rows = grid_rows(tiles); row < rows && row < limit; ++row) {
        const TileRow& cells = tiles[row];
        if (col >= cells.size() || tile_shape(cells[col]) != TileShape::empty) return row;
    }
    return row;
}

inline float gap_at(TileGrid tiles, const Box& box, size_t row, uint16_t col) {
    return surface_gap(tile_shape(tile_at(tiles, row, col)), box, cell_pixel(col),
                       cell_pixel(uint32_t(row)));
}

}  // namespace

float ground_distance(TileGrid tiles, const Box& box) {
    const uint16_t col = cell_index(box.x);
    const uint16_t next_col = uint16_t(col + 1);
    const bool reaches_next = box.x + box.w > cell_pixel(next_col);
    const size_t top_row = cell_index(box.y);

    // The first row in which either column offers a surface ends the scan; when both
    // do, the nearer surface counts.
    const size_t row = first_filled_row(tiles, col, top_row, SIZE_MAX);
    if (!reaches_next) return gap_at(tiles, box, row, col);
    const size_t next_row = first_filled_row(tiles, next_col, top_row, row + 1);
    if (next_row > row) return gap_at(tiles, box, row, col);
    const float next = gap_at(tiles, box, next_row, next_col);
    if (next_row < row) return next;
    const float gap = gap_at(tiles, box, row, col);
    return next < gap ? next : gap;  // a NaN in the second column keeps the first
}
