#pragma once
// What is laid over a level in play: the victory and defeat overlays, the pause overlay and
// the ending. Canvas pixels, under the HUD camera.

#include "game/game_state.h"
#include "render/assets.h"

// `from_editor`: the level is played from the editor (F5), so the keys that would leave it
// are shown going back to the editor.
void draw_overlays(const PlayState& play, const PlayFlow& flow, const Assets& assets,
                   bool from_editor);

// The defeat overlay's line, naming the level's player kind.
const char* defeat_line(PlayerKind kind);
