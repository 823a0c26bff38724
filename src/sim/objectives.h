#pragma once
// The end of each step: carrots, timed spawns and the checks that end the level.

#include "sim/play_state.h"

// A timed spawn stands frozen for this many frames after it appears.
constexpr uint32_t TIMED_SPAWN_FREEZE = 60;

// Every carrot the player's box overlaps adds a point of health.
void collect_carrots(PlayState& play);

// Spawns, in list order, every timed record whose time has come. Throws std::bad_alloc
// when the enemy list cannot grow.
void spawn_due_enemies(PlayState& play);

// Defeat at 0 health, then the three ways to win, which override it.
void check_level_end(PlayState& play);
