#include "sim/collision.h"

bool standing_on_hazard(const PlayState& play) {
    // The two cells below the row of the box's top edge; the second column counts even
    // when the box does not reach into it.
    const uint16_t row = uint16_t(cell_index(play.player_pos.y) + 1);
    const uint16_t col = cell_index(play.player_pos.x);
    return is_hazard(tile_at(play, row, col)) || is_hazard(tile_at(play, row, uint16_t(col + 1)));
}
