#pragma once
// Where the player and the enemies are, as boxes.

#include "sim/box.h"
#include "sim/play_state.h"

inline Box player_box(const PlayState& play) {
    return {play.player_pos.x, play.player_pos.y, TILE_SIZE, TILE_SIZE};
}

inline Box enemy_box(const Enemy& enemy) {
    const Vec2 size = enemy_size(enemy.kind);
    return {enemy.pos.x, enemy.pos.y, size.x, size.y};
}
