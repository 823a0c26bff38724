#pragma once
// The kitty's claws: when they are out and what they reach.

#include <cstdint>

#include "sim/box.h"
#include "sim/play_state.h"

// A press sets the action timer to CLAW_TIME, counted down a frame at a time, and the claws
// are out for its first CLAW_OUT_FRAMES values.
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
