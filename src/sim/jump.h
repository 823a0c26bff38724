#pragma once
// The nibly's jumps: from the ground, and a stomp's bounce.

#include "sim/input.h"
#include "sim/play_state.h"

// Whether the keys ask for a jump.
bool jump_held(const InputFrame& input);

// A jump from the ground or a stomp's bounce, shaped by the shift and arrow keys.
void start_jump(PlayState& play, const InputFrame& input, FrameSounds& sounds);
