/*
 * Sorts tile kinds by how they collide: which part of the cell is filled, whether standing on it
 * hurts and whether the kitty can cling to it. The material makes no difference to the shape.
 */
#include "sim/tile_shape.h"

TileShape tile_shape(TileKind kind) {
    switch (kind) {
        case TileKind::grass:
        case TileKind::grass_thorn_top:
        case TileKind::dirt:
        case TileKind::tree:
        case TileKind::wood:
        case TileKind::rock:
        case TileKind::rock_spike_top:
            return TileShape::block;
        case TileKind::grass_bottom_left:
        case TileKind::dirt_bottom_left:
        case TileKind::tree_bottom_left:
        case TileKind::wood_bottom_left:
        case TileKind::rock_bottom_left:
            return TileShape::bottom_left;
        case TileKind::grass_bottom_right:
        case TileKind::dirt_bottom_right:
        case TileKind::tree_bottom_right:
        case TileKind::wood_bottom_right:
        case TileKind::rock_bottom_right:
            return TileShape::bottom_right;
        case TileKind::grass_top_left:
        case TileKind::dirt_top_left:
        case TileKind::tree_top_left:
        case TileKind::wood_top_left:
        case TileKind::rock_top_left:
            return TileShape::top_left;
        case TileKind::grass_top_right:
        case TileKind::dirt_top_right:
        case TileKind::tree_top_right:
        case TileKind::wood_top_right:
        case TileKind::rock_top_right:
            return TileShape::top_right;
        // A new solid kind has to be listed above, or it lands here and everything passes through
        // it.
        default:  // air and the decorations
            return TileShape::empty;
    }
}

// Both kinds are also full blocks in tile_shape, which is why a player can stand on them at all.
bool is_hazard(TileKind kind) {
    return kind == TileKind::grass_thorn_top || kind == TileKind::rock_spike_top;
}

// Thorn and spike tiles qualify too, being full blocks; slopes and slanted ceilings do not.
bool is_climbable(TileKind kind) {
    return tile_shape(kind) == TileShape::block;
}
