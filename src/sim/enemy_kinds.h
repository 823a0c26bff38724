#pragma once
// What each enemy kind is: its box, how it moves, how a stomp and a side hit treat it, and
// whether the editor places it. One row per kind, in the order of EnemyKind.

#include <array>
#include <cstdint>

#include "level/kind_table.h"
#include "level/level.h"
#include "sim/vec2.h"

// How an enemy acts each frame; also what it carries in its EnemyState.
enum class EnemyMotion : uint8_t {
    walker,          // walks, turns at walls and ledges
    hopper,          // walks and jumps whenever it lands
    guarding_flyer,  // chases the player near its home, returns otherwise (anchor)
    chasing_flyer,   // chases the player anywhere
    turret,          // stands, aims and shoots (TurretState)
    boss,            // stands, shoots and casts beams (BossState)
};

// What a stomp does to an enemy.
enum class Stomp : uint8_t {
    kills,   // dies at once
    wounds,  // loses one hit point, the last one kills
    none,    // armor and the turret shrug it off
};

struct EnemyKindTraits {
    EnemyKind kind;  // the row's own kind, checked against its place below
    Vec2 size;       // the collision box, from pos
    EnemyMotion motion;
    Stomp stomp;
    bool hurts_by_touch;  // a side hit damages the player
    bool placeable;       // the editor has a key that places it
};

inline constexpr auto ENEMY_KINDS = std::to_array<EnemyKindTraits>({
    {EnemyKind::crawler, {36, 36}, EnemyMotion::walker, Stomp::kills, true, true},
    {EnemyKind::armored_crawler, {36, 36}, EnemyMotion::walker, Stomp::none, true, true},
    {EnemyKind::jumper, {36, 36}, EnemyMotion::hopper, Stomp::kills, true, true},
    {EnemyKind::armored_jumper, {36, 36}, EnemyMotion::hopper, Stomp::none, true, false},
    {EnemyKind::flyer, {56, 36}, EnemyMotion::guarding_flyer, Stomp::kills, true, true},
    {EnemyKind::armored_flyer, {56, 36}, EnemyMotion::guarding_flyer, Stomp::none, true, true},
    {EnemyKind::aggressive_flyer, {56, 36}, EnemyMotion::chasing_flyer, Stomp::kills, true, false},
    {EnemyKind::turret, {36, 36}, EnemyMotion::turret, Stomp::none, false, true},
    {EnemyKind::boss, {216, 720}, EnemyMotion::boss, Stomp::wounds, false, false},
});
static_assert(ENEMY_KINDS.size() == ENEMY_KIND_COUNT, "a row per enemy kind");
static_assert(rows_in_kind_order(ENEMY_KINDS), "ENEMY_KINDS lists the kinds in their order");
static_assert(
    [] {
        for (const EnemyKindTraits& row : ENEMY_KINDS)
            if (row.stomp == Stomp::wounds && row.motion != EnemyMotion::boss) return false;
        return true;
    }(),
    "a stomp wounds only what has hit points: the boss's state");

inline const EnemyKindTraits& enemy_traits(EnemyKind kind) {
    return ENEMY_KINDS[size_t(kind)];
}

// Box size of an enemy kind.
inline Vec2 enemy_size(EnemyKind kind) {
    return enemy_traits(kind).size;
}

// Whether stomps destroy an enemy of this kind: at once, or the boss one hit point at a
// time.
inline bool stomp_destroys(EnemyKind kind) {
    return enemy_traits(kind).stomp != Stomp::none;
}

// Whether an enemy of this kind carries a BossState: hit points and a stun.
inline bool has_boss_state(EnemyKind kind) {
    return enemy_traits(kind).motion == EnemyMotion::boss;
}
