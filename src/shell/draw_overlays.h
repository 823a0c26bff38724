#pragma once
// What is laid over a level in play: the victory and defeat overlays, the pause overlay and
// the ending. Canvas pixels, under the HUD camera.

#include "render/assets.h"
#include "shell/shell_state.h"

void draw_overlays(const PlayState& play, const PlayFlow& flow, const Assets& assets);

// The defeat overlay's line, naming the level's player kind.
const char* defeat_line(PlayerKind kind);
