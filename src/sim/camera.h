#pragma once
// What the camera shows: a canvas of 864 x 864 world pixels around the player's centre,
// kept inside the level on each axis where the level is at least a canvas long. The
// enemies wake near it and the world is drawn under it.

#include "sim/play_state.h"

constexpr float CANVAS_SIZE = 864;
constexpr float CANVAS_CENTER = CANVAS_SIZE / 2;

// The world point at the middle of the canvas.
Vec2 camera_centre(const PlayState& play);
