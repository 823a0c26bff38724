#pragma once
// The play screen's input for one frame, read once from raylib's keyboard and gamepad.

#include "sim/input.h"

InputFrame sample_play_input();
