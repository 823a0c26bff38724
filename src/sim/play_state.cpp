#include "sim/play_state.h"

#include <new>

Enemy make_enemy(EnemyKind kind, GridPos cell, uint32_t spawn_delay) {
    // Cell to pixels in 16 bits, as everywhere in the grid.
    const float x = uint16_t(cell.col * TILE_SIZE);
    const float y = uint16_t(cell.row * TILE_SIZE);
    Enemy enemy;
    enemy.pos = {x, y};
    enemy.prev_pos = enemy.pos;
    enemy.kind = kind;
    enemy.spawn_delay = spawn_delay;
    switch (kind) {
        case EnemyKind::flyer:
        case EnemyKind::armored_flyer:
            enemy.state.flyer = {{x + 28, y + 18}};
            break;
        case EnemyKind::turret:
            enemy.state.turret = {120, 0};
            break;
        case EnemyKind::boss:
            enemy.state.boss = {5, 120, 180, 0, 0, 0, false};
            break;
        default:
            break;
    }
    return enemy;
}

Result<PlayState> build_play_state(const Level& level) try {
    PlayState play;
    play.tiles = level.tiles;
    play.finish = level.finish;
    play.enemies.reserve(level.enemies.size());
    for (const EnemySpawn& spawn : level.enemies) {
        play.enemies.push_back(make_enemy(spawn.type, spawn.pos, 0));
    }
    play.carrots.reserve(level.carrots.size());
    play.carrots.assign(level.carrots.begin(), level.carrots.end());
    play.dialogue = {level.start_dialogue, 0, true};
    play.finish_dialogue = {level.finish_dialogue, 0, false};
    play.timed_spawns.assign(level.timed_spawns.begin(), level.timed_spawns.end());
    play.player_pos = {float(uint16_t(level.start.col * TILE_SIZE)),
                       float(uint16_t(level.start.row * TILE_SIZE))};
    play.player_kind = level.player_type;
    play.facing = level.start_facing;
    play.timer = level.timer;
    play.is_final_level = level.is_final_level;
    return play;
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}
