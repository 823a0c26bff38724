#pragma once
// The 864 x 864 virtual canvas, scaled to fit the window and letterboxed, and the two
// cameras used while a level is in play.

#include "raylib.h"
#include "sim/camera.h"
#include "sim/play_state.h"

// Largest uniform scale at which the canvas fits a window of w x h.
float canvas_scale(float w, float h);
// Window position of the canvas's top-left corner.
Vector2 canvas_offset(float w, float h);

// Looks at the simulation's camera centre.
Camera2D world_camera(const PlayState& play, float w, float h);
// Under this camera, drawing coordinates are canvas coordinates.
Camera2D hud_camera(float w, float h);
// The canvas point at which a world point is drawn under a world camera with `target`.
Vector2 world_to_canvas(Vector2 point, Vector2 target);
// The four black bars around the canvas, in window coordinates.
void draw_letterbox(float w, float h);
