#pragma once
// The input of the play screen and of the level select for one frame, read once from
// raylib's keyboard, the first gamepad, the fingers on the web page and the window's focus.

#include <cstdint>

#include "devices/device_memory.h"
#include "devices/pad_mapping.h"
#include "devices/touch_mapping.h"
#include "sim/input.h"

// `context` says what the pad's face buttons stand for on the screen of this frame, `taps`
// what a finger off the touch buttons does, `extras` which buttons it offers beyond the
// six. Call exactly once a frame with the same `memory`: the pad's and the fingers' keys are
// pressed in the frame in which they go down, and memory.touch is left as the buttons are.
InputFrame sample_play_input(DeviceMemory& memory, PadContext context, TouchTaps taps,
                             TouchExtras extras);
