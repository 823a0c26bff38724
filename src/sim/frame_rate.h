#pragma once
// The game steps at a fixed rate: every time it counts in frames (countdowns, timed
// spawns) turns into seconds at this rate.

#include <cstdint>

constexpr uint32_t FRAMES_PER_SECOND = 60;
