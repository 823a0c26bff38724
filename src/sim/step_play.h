#pragma once
// One simulation step: player, contacts, enemies, shots, beams, carrots, timed spawns and
// the end-of-level checks, in that order.

#include "files/error.h"
#include "sim/input.h"
#include "sim/play_state.h"

// Advances `play` by one frame with the frame's held keys. Sounds it starts are added to
// `sounds`. Fails only with OutOfMemory.
Result<void> step_play(PlayState& play, const InputFrame& input, FrameSounds& sounds);
