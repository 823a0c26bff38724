#pragma once
// The whole level at its start state, drawn by the game's own world drawing into an image
// of the level's full pixel size, with the way the player goes over it when a route is
// given: the level tool's map and the service's route map. Needs the window that carries
// the graphics context (a hidden one will do).

#include "author/route_trace.h"
#include "raylib.h"
#include "sim/play_state.h"

// The caller unloads the image.
Image draw_level_map(const PlayState& play, const RouteTrace* route, int width, int height);
