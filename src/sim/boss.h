#pragma once
// The boss's emitters and reloads, shared by its behaviour, its start and its picture.

#include <array>
#include <cstdint>
#include <numbers>

#include "sim/vec2.h"

// Offsets from the boss's top-left corner, used in turn: a checkerboard of two columns by
// five rows, shot emitters on one colour and beam emitters on the other.
constexpr std::array<Vec2, 5> BOSS_SHOT_EMITTERS = {
    {{36, 72}, {180, 144}, {36, 216}, {180, 288}, {36, 360}}};
constexpr std::array<Vec2, 5> BOSS_BEAM_EMITTERS = {
    {{180, 72}, {36, 144}, {180, 216}, {36, 288}, {180, 360}}};

// A beam turns by one degree a frame, one way or the other.
constexpr float ONE_DEGREE = float(std::numbers::pi / 180);

// Frames between the boss's shots and between its beams, and before its first of each.
constexpr uint32_t BOSS_SHOT_RELOAD = 120;
constexpr uint32_t BOSS_BEAM_RELOAD = 180;

// The boss fires beams once it is down to this many hit points.
constexpr uint32_t BOSS_BEAMS_FROM_HP = 3;
