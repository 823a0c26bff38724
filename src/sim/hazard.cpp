#include "sim/collision.h"

bool standing_on_hazard(TileGrid tiles, Vec2 player_pos) {
    // The two cells below the row of the box's top edge; the second column counts even
    // when the box does not reach into it.
    const uint16_t row = uint16_t(cell_index(player_pos.y) + 1);
    const uint16_t col = cell_index(player_pos.x);
    return is_hazard(tile_at(tiles, row, col)) || is_hazard(tile_at(tiles, row, uint16_t(col + 1)));
}
