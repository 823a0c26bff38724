#pragma once
// The part of the world that the current camera and render target show.

#include "raylib.h"

// The world rectangle that maps onto the whole render target under the current
// projection and model-view matrices (so it works for the window and for render
// textures alike).
Rectangle visible_world_rect();
