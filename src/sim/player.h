#pragma once
// The player's part of the step: gravity, jumps or climbing and claws, walking, the move
// through the grid and the contacts with enemies.

#include "sim/input.h"
#include "sim/play_state.h"

constexpr float GRAVITY = 0.5f;

// Whether the kitty's box touches a climbable wall on either side.
bool kitty_touches_wall(const PlayState& play);

// The first part of the step. Throws std::bad_alloc when a list cannot grow.
void step_player(PlayState& play, const InputFrame& input, FrameSounds& sounds);
