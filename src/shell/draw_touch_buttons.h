#pragma once
// The touch buttons, translucent over whatever the screen drew: laid out in points in a
// window of w x h points, drawn at `density` window pixels a point.

#include "raylib.h"
#include "shell/sample_play_input.h"

// Draws nothing until the buttons show (never on the desktop, which has no touch).
void draw_touch_buttons(TouchPanel panel, const Font& font, float w, float h, float density);
