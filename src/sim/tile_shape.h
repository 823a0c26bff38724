#pragma once
// How each tile kind takes part in collision.

#include "level/level.h"

// The filled part of a cell. The corner shapes name the filled half: bottom_left is a
// slope falling from the top-left corner to the bottom-right one, bottom_right a slope
// rising from bottom-left to top-right, the top shapes are slanted ceilings.
enum class TileShape : uint8_t { empty, block, bottom_left, bottom_right, top_left, top_right };

TileShape tile_shape(TileKind kind);

// Thorns and spikes: solid, and they hurt a player standing on them.
bool is_hazard(TileKind kind);

// The kitty clings to full blocks only.
bool is_climbable(TileKind kind);
