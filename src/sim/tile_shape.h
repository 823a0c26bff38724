#pragma once
// How each tile kind takes part in collision. Inline: the grid queries ask for every cell
// they look at.

#include "level/level.h"

// The filled part of a cell. The corner shapes name the filled half: bottom_left is a
// slope falling from the top-left corner to the bottom-right one, bottom_right a slope
// rising from bottom-left to top-right, the top shapes are slanted ceilings.
enum class TileShape : uint8_t { empty, block, bottom_left, bottom_right, top_left, top_right };

inline TileShape tile_shape(TileKind kind) {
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
        default:  // air and the decorations
            return TileShape::empty;
    }
}

// Thorns and spikes: solid, and they hurt a player standing on them.
inline bool is_hazard(TileKind kind) {
    return kind == TileKind::grass_thorn_top || kind == TileKind::rock_spike_top;
}

// A cell filled whole, so that nothing can be inside it: the full blocks. The slopes and
// slanted ceilings leave half of their cell open.
inline bool is_solid(TileKind kind) {
    return tile_shape(kind) == TileShape::block;
}

// The kitty clings to full blocks only.
inline bool is_climbable(TileKind kind) {
    return is_solid(kind);
}
