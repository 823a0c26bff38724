#pragma once
// Everything that changes while one level is played.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "files/error.h"
#include "level/level.h"
#include "sim/enemy_kinds.h"
#include "sim/vec2.h"

struct FlyerState {
    Vec2 anchor;  // centre of the spawn position: the home a guarding flyer returns to
};
// A turret waits this many frames between shots, and as long before its first.
constexpr uint32_t TURRET_RELOAD = 120;
struct TurretState {
    uint32_t cooldown;
    float aim;
};
struct BossState {
    uint32_t hp;
    uint32_t shot_cooldown;
    uint32_t beam_cooldown;
    uint32_t stun;
    uint8_t next_shot_gun;
    uint8_t next_beam_gun;
    bool beam_flip;
};
// Kind-specific data, tagged by the motion of Enemy::kind (walkers, hoppers and the
// chasing flyer have none).
union EnemyState {
    FlyerState flyer;
    TurretState turret;
    BossState boss;
};

struct Enemy {
    Vec2 pos;       // top-left of the collision box
    Vec2 vel;       // only y is used
    Vec2 prev_pos;  // pos at the start of the last update
    float speed = -2;
    EnemyState state{};
    EnemyKind kind = EnemyKind::crawler;
    uint32_t spawn_delay = 0;
    bool active = false;
    bool landed = false;
    bool dead = false;
};

struct Shot {
    Vec2 pos;
    Vec2 vel;
    float angle = 0;
    bool homing = false;
};

struct Beam {
    Vec2 origin;
    float angle = 0;
    uint32_t delay = 0;
    uint32_t lifetime = 0;
    float turn = 0;
};

struct ActiveDialogue {
    std::span<const DialogueLine> lines;  // remaining lines; the first is on screen
    uint64_t shown_chars = 0;
    bool blocks_play = false;
};

struct PlayState {
    std::span<const TileRow> tiles;  // views into the Level, which outlives this state
    std::span<const GridPos> finish;
    std::vector<Enemy> enemies;  // owned growable lists
    std::vector<GridPos> carrots;
    std::vector<Shot> shots;
    std::vector<Beam> beams;
    ActiveDialogue dialogue;
    ActiveDialogue finish_dialogue;
    std::vector<TimedSpawn> timed_spawns;  // not yet due, in list order
    Vec2 player_pos;                       // top-left of the player's 36 x 36 box
    Vec2 player_vel;
    uint8_t health = 3;
    uint8_t invulnerable_frames = 0;
    PlayerKind player_kind = PlayerKind::nibly;
    uint8_t action_timer = 0;
    Facing facing = Facing::right;
    uint32_t frame_count = 0;
    std::optional<uint16_t> timer;
    bool won = false;
    bool over = false;
};

// A new enemy of `kind` at `cell`, frozen for `spawn_delay` frames.
Enemy make_enemy(EnemyKind kind, GridPos cell, uint32_t spawn_delay);

// The state at the start of `level`, which must outlive it. Fails only with OutOfMemory.
Result<PlayState> build_play_state(const Level& level);
