#include <algorithm>
#include <optional>

#include "sim/collision.h"

namespace {

// The walkable surface a cell offers a box, as a distance below the box's bottom edge;
// nothing for an empty cell. Slopes are probed at the box edge nearer their low side.
std::optional<float> surface_gap(TileShape shape, const Box& box, float cell_x, float cell_y) {
    const float bottom = box.y + box.h;
    switch (shape) {
        case TileShape::empty:
            return std::nullopt;
        case TileShape::bottom_left: {
            const float f = std::min(std::max(box.x - cell_x, 0.0f), float(TILE_SIZE));
            return cell_y + f - bottom;
        }
        case TileShape::bottom_right: {
            const float f = std::min(std::max(box.x + box.w - cell_x, 0.0f), float(TILE_SIZE));
            return cell_y + TILE_SIZE - f - bottom;
        }
        default:  // blocks and the flat tops of ceilings
            return cell_y - bottom;
    }
}

}  // namespace

float ground_distance(const PlayState& play, const Box& box) {
    const uint16_t col = cell_index(box.x);
    const uint16_t next_col = uint16_t(col + 1);
    const bool reaches_next = box.x + box.w > cell_pixel(next_col);
    const float col_x = cell_pixel(col);
    const float next_x = cell_pixel(next_col);

    // The cells below the last row are solid, so the scan ends by then at the latest.
    for (size_t row = cell_index(box.y);; ++row) {
        const float row_y = cell_pixel(uint32_t(row));
        std::optional<float> gap =
            surface_gap(tile_shape(tile_at(play, row, col)), box, col_x, row_y);
        if (reaches_next) {
            const std::optional<float> next =
                surface_gap(tile_shape(tile_at(play, row, next_col)), box, next_x, row_y);
            if (!gap) {
                gap = next;
            } else if (next && *next < *gap) {  // a NaN in the second column keeps the first
                gap = next;
            }
        }
        if (gap) return *gap;
    }
}
