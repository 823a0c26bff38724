#pragma once
// The level select's picture: the boxes on the game's blue, the cursor's and the hovered
// box lit, each with its level's number. Drawn by the game and by the browser's start screen,
// which must show the same pixels.

#include <cstdint>

#include "raylib.h"
#include "shell/select_input.h"

// The boxes as this frame's update left the cursor, in window pixels without a camera: the
// background fills the whole window, no bars. `font` needs only the digits.
void draw_level_select(uint32_t cursor, const SelectInput& input, const Font& font);

// The start screen's wait for the game after a level was chosen there: a bar along the
// picture's foot, lit as far as `progress` (0 to 1) of the game has arrived.
void draw_level_select_waiting(float progress, float width, float height);
