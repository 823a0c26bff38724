#pragma once
// Small levels drawn as text for the simulation tests, and helpers to run frames.

#include <initializer_list>
#include <ostream>
#include <string_view>

#include "level/level.h"
#include "sim/input.h"
#include "sim/play_state.h"

// One string per row, one character per cell, as levels/src/map-legend draws it (the
// legend of the game's level sources): every solid tile grass, for example
//   "S...c.E"   the start, a carrot and a finish cell on air
//   "##^#[]/"   grass, thorns, ceilings, a slope; enemies k, K, j, J, f, F, a, t, B
Level level_from_map(std::initializer_list<std::string_view> rows);

// The held keys of one frame; `pressed` is left empty (the simulation reads only held).
InputFrame held(std::initializer_list<Key> keys);

// Builds the play state of `level`, which must outlive it.
PlayState start(const Level& level);

// Runs `frames` steps with the same keys; returns whether any of them asked for the jump
// sound.
bool run(PlayState& play, int frames, InputFrame input = {});

// Holds every enemy where it stands for good, frozen as a timed spawn is before it
// appears: it neither moves nor shoots, but the player still meets it and it can die.
void freeze_enemies(PlayState& play);

// The enemy of `kind` at the top-left of (row, col), not yet woken.
Enemy enemy_at(EnemyKind kind, uint16_t row, uint16_t col);

// Readable failure messages for positions and speeds.
inline void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
