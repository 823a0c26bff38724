#pragma once
// The dialogue's per-frame step and the hand-over to the finish dialogue.

#include "sim/input.h"
#include "sim/play_state.h"

// One frame of the typewriter and Enter. Returns whether the simulation waits this frame.
bool update_dialogue(PlayState& play, const InputFrame& input, FrameSounds& sounds);

// Once the level is won: the finish dialogue, if it has lines, becomes the dialogue and
// the shots and beams are cleared.
void start_finish_dialogue(PlayState& play);
