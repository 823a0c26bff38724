#pragma once
// Where the HUD puts things and what the countdown reads; pure, for drawing and tests.

#include <cstdint>
#include <string>

#include "raylib.h"

// The time left of a `timer`-second countdown after `frame_count` frames at 60 frames per
// second, as minutes:seconds ("2:05"). Once the time is up it stays at 0:00.
std::string countdown_text(uint16_t timer, uint32_t frame_count);

// Top-left corner of life icon `index` (from 0), in canvas pixels.
Vector2 life_icon_position(int index);
