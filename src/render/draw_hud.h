#pragma once
// The countdown and the row of lives, in canvas pixels under the HUD camera.

#include "render/assets.h"
#include "sim/play_state.h"

void draw_hud(const PlayState& play, const Assets& assets);
