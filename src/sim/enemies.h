#pragma once
// Every enemy acts once per step: frozen, asleep until it comes into view, then by kind.

#include "sim/play_state.h"

// Whether an enemy's box overlaps the square of edge `view_edge` around the camera's
// centre, where sleeping enemies wake.
bool in_activation_square(const PlayState& play, const Enemy& enemy, float view_edge);

// Moves every enemy, fires turret and boss shots and beams, and removes the dead.
// Throws std::bad_alloc when a list cannot grow.
void step_enemies(PlayState& play, float view_edge);
