#pragma once
// How the player and the enemies hurt each other by touch: stomps, side hits and claws.

#include "sim/input.h"
#include "sim/play_state.h"

constexpr uint32_t BOSS_STUN = 240;

// The contacts of the player's box moved by `moved` (the grid-resolved displacement)
// with every enemy, in list order. Called before the move is applied. Throws
// std::bad_alloc when a list cannot grow.
void contact_step(PlayState& play, Vec2 moved, const InputFrame& input, FrameSounds& sounds);

// The kitty's claws: every enemy overlapping the box in front of the player dies.
void claw_strike(PlayState& play);
