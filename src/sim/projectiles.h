#pragma once
// Shots fly and home in, beams wait and then sweep; both hurt only the player.

#include "sim/play_state.h"

void step_shots(PlayState& play);
void step_beams(PlayState& play);
