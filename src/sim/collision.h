#pragma once
// Boxes and points against the tile grid: standing, moving, projectiles and hazards.
// Pure functions of the grid and their arguments.

#include "sim/box.h"
#include "sim/grid.h"
#include "sim/tile_shape.h"

// Distance from the box's bottom edge down to the first walkable surface under it:
// positive over a gap, about 0 when standing, negative when already sunk into it.
// Callers treat a result below 1 as standing.
float ground_distance(TileGrid tiles, const Box& box);

// The part of the wanted displacement that the grid allows the box.
Vec2 move_box(TileGrid tiles, const Box& box, Vec2 wanted);

// One corner cell's share of move_box: pushes the box against the slanted side when it
// applies, otherwise treats the cell as a block. `diagonal` selects the second pass.
void resolve_corner_tile(const Box& box, Vec2& displacement, const Box& cell, TileShape shape,
                         bool diagonal);

// Whether p lies inside or on the edge of the triangle (a, b, c).
bool point_in_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c);

// Whether a projectile at p has hit the grid or left the level.
bool point_in_solid(TileGrid tiles, Vec2 p);

// Whether the box overlaps, strictly, a cell whose whole square is solid (cells outside
// the grid count as grass). Slanted cells do not count: standing on a slope overlaps its
// cell.
bool box_in_block(TileGrid tiles, const Box& box);

// How far a world coordinate on this grid may be off by rounding: two float steps at its
// far corner with a box beyond it, the coarsest coordinates it has. A box that lands or
// stops against a cell is placed by float sums (position plus the shortened displacement)
// and may end up that far inside the cell.
float coordinate_rounding(TileGrid tiles);

// Whether the box reaches into a solid cell by more than coordinate_rounding on both axes:
// box_in_block without the rounding of a box resting against a cell.
bool box_sunk_into_block(TileGrid tiles, const Box& box);

// Whether thorns or spikes lie under a player standing at `player_pos`.
bool standing_on_hazard(TileGrid tiles, Vec2 player_pos);
