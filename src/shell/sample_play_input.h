#pragma once
// The input of the play screen and of the level select for one frame, read once from
// raylib's keyboard, the first gamepad and the window's focus.

#include "devices/pad_mapping.h"
#include "sim/input.h"

// `context` says what the pad's face buttons stand for on the screen of this frame. Call
// exactly once a frame: the pad's keys are pressed in the frame in which they go down.
InputFrame sample_play_input(PadContext context);
