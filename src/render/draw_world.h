#pragma once
// The level in play, in world pixels, under the world camera.

#include "render/assets.h"
#include "render/tile_layer.h"
#include "sim/play_state.h"

// The tiles go through `tiles`, which keeps their pictures between frames.
void draw_world(const PlayState& play, const Assets& assets, TileLayer& tiles);
void draw_enemy(const Enemy& enemy, const Assets& assets);
void draw_player(Vec2 pos, uint8_t invulnerable_frames, PlayerKind kind, uint8_t action_timer,
                 Facing facing, const Assets& assets);
