#pragma once
// Every enemy acts once per step: frozen, asleep until it comes into view, then by kind.

#include "sim/play_state.h"

// Whether an enemy's box overlaps what the canvas shows, the square of the canvas's edge
// around the camera's centre, where sleeping enemies wake. The window's size plays no
// part, so a level plays the same in any window and in the tools.
bool in_activation_square(const PlayState& play, const Enemy& enemy);

// Moves every enemy, fires turret and boss shots and beams, and removes the dead.
// Throws std::bad_alloc when a list cannot grow.
void step_enemies(PlayState& play);
