#pragma once
// Where the player and the enemies are: their boxes and the player's centre.

#include "sim/box.h"
#include "sim/play_state.h"

inline Box player_box(const PlayState& play) {
    return {play.player_pos.x, play.player_pos.y, TILE_SIZE, TILE_SIZE};
}

// The middle of the player's box: what enemies, shots and beams aim at and the camera
// follows.
inline Vec2 player_centre(const PlayState& play) {
    return play.player_pos + Vec2{TILE_SIZE / 2.f, TILE_SIZE / 2.f};
}

inline Box enemy_box(const Enemy& enemy) {
    const Vec2 size = enemy_size(enemy.kind);
    return {enemy.pos.x, enemy.pos.y, size.x, size.y};
}
