/*
 * Builds the state a level starts from. The play state keeps views of the level's tiles, finish
 * cells and dialogue lines, but owns copies of the carrots and timed spawns, which are removed as
 * play goes on. Enemies placed by the level and those spawned later both come from make_enemy.
 */
#include "sim/play_state.h"

#include <new>

#include "sim/boss.h"
#include "sim/grid.h"

Enemy make_enemy(EnemyKind kind, GridPos cell, uint32_t spawn_delay) {
    Enemy enemy;
    enemy.pos = cell_corner(cell);
    enemy.prev_pos = enemy.pos;
    enemy.kind = kind;
    enemy.spawn_delay = spawn_delay;
    // The motion decides which union member is live, so later reads must go by the same motion;
    // kinds without data keep the zeroed default.
    switch (enemy_traits(kind).motion) {
        case EnemyMotion::guarding_flyer: {
            const Vec2 size = enemy_size(kind);  // its anchor: the middle of its box
            enemy.state.flyer = {enemy.pos + Vec2{size.x / 2, size.y / 2}};
            break;
        }
        case EnemyMotion::turret:
            enemy.state.turret = {TURRET_RELOAD, 0};
            break;
        case EnemyMotion::boss:
            enemy.state.boss = {5, BOSS_SHOT_RELOAD, BOSS_BEAM_RELOAD, 0, 0, 0, false};
            break;
        case EnemyMotion::walker:
        case EnemyMotion::hopper:
        case EnemyMotion::chasing_flyer:
            break;
    }
    return enemy;
}

// The try spans the whole body: if a list cannot be allocated, the half-built state is destroyed
// and the caller gets OutOfMemory.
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
    play.player_pos = cell_corner(level.start);
    play.player_kind = level.player_type;
    play.facing = level.start_facing;
    play.timer = level.timer;
    return play;
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}
