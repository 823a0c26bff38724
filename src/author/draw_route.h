#pragma once
// The way the player goes, drawn over the level in level pixels: a line through the
// player's places, a red ring where health was lost, a yellow disc where the level was won.
// Called inside the level's 2D camera.

#include "author/route_trace.h"

void draw_route(const RouteTrace& route);
