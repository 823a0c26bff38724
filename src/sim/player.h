#pragma once
// The player's part of the step: gravity, jumps or climbing and claws, walking, the move
// through the grid and the contacts with enemies.

#include "sim/box.h"
#include "sim/input.h"
#include "sim/play_state.h"

constexpr float GRAVITY = 0.5f;

// The kitty's claws: a press sets the action timer to CLAW_TIME, counted down a frame at a
// time, and the claws are out for its first CLAW_OUT_FRAMES values.
constexpr uint8_t CLAW_TIME = 30;
constexpr uint8_t CLAW_OUT_FRAMES = 4;
inline bool claws_out(uint8_t action_timer) {
    return action_timer > CLAW_TIME - CLAW_OUT_FRAMES;
}

// What the claws reach: the cell-sized box beside the player, on the side it faces.
inline Box claw_box(Vec2 player_pos, Facing facing) {
    const float reach = facing == Facing::right ? TILE_SIZE : -TILE_SIZE;
    return {player_pos.x + reach, player_pos.y, TILE_SIZE, TILE_SIZE};
}

// A jump from the ground or a stomp's bounce, shaped by the shift and arrow keys.
void start_jump(PlayState& play, const InputFrame& input, FrameSounds& sounds);

// Whether the kitty's box touches a climbable wall on either side.
bool kitty_touches_wall(const PlayState& play);

// The first part of the step. Throws std::bad_alloc when a list cannot grow.
void step_player(PlayState& play, const InputFrame& input, FrameSounds& sounds);
