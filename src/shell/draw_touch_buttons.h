#pragma once
// The touch buttons, translucent over whatever the screen drew: laid out in points in a
// window of w x h points, drawn at `density` window pixels a point.

#include "devices/touch_mapping.h"
#include "raylib.h"

// Draws nothing until the buttons show (never on the desktop, which has no touch).
void draw_touch_buttons(TouchPanel panel, const Font& font, float w, float h, float density);
