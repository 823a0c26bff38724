// step_play on heavy scenes. Each scene is restored from its starting state every 600
// steps (ten seconds of play), so it stays as busy as it starts; the restore reuses the
// lists' storage. A replaced global operator new counts heap allocations in the timed
// loop, after two warm-up rounds have grown the lists to their working size.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "level/catalogue.h"
#include "level/read_level.h"
#include "sim/step_play.h"

namespace {

constexpr int ROUND = 600;

// A level of `cols` x `rows` open cells walled by the grid's edges, with a floor, a few
// platforms and slopes, and the player on the floor at column 2.
Level terrain(uint16_t cols, uint16_t rows) {
    Level level;
    level.tiles.assign(rows, TileRow(cols, TileKind::air));
    for (uint16_t c = 0; c < cols; ++c)
        level.tiles[rows - 1][c] = TileKind::grass;
    for (uint16_t c = 4; c + 6 < cols; c += 9) {
        const uint16_t row = uint16_t(rows - 5 - (c % 4));
        for (uint16_t i = 0; i < 4; ++i)
            level.tiles[row][c + i] = TileKind::wood;
        level.tiles[rows - 2][c + 5] = TileKind::grass_bottom_right;
        level.tiles[rows - 2][c + 6] = TileKind::grass_bottom_left;
    }
    level.start = {uint16_t(rows - 2), 2};
    return level;
}

void add_enemies(Level& level, int count, uint16_t first_col, uint16_t col_step) {
    const EnemyKind kinds[] = {
        EnemyKind::crawler,        EnemyKind::jumper,           EnemyKind::flyer,
        EnemyKind::turret,         EnemyKind::aggressive_flyer, EnemyKind::armored_crawler,
        EnemyKind::armored_jumper, EnemyKind::armored_flyer,
    };
    const uint16_t rows = uint16_t(level.tiles.size());
    const uint16_t cols = uint16_t(level.tiles[0].size());
    for (int i = 0; i < count; ++i) {
        const uint16_t col = uint16_t((first_col + i * col_step) % (cols - 1));
        const uint16_t row = uint16_t(3 + (i * 7) % (rows - 6));
        level.enemies.push_back({{row, col}, kinds[i % 8]});
    }
}

// The built-in level `index`, read as the game reads it.
Level catalogue_level(size_t index) {
    return *read_level(catalogue_entry(index));
}

// The boss low on hit points, so it fires beams too, with shots and beams in flight.
void boss_in_action(PlayState& play) {
    for (Enemy& e : play.enemies) {
        if (e.kind == EnemyKind::boss) e.state.boss.hp = 3;
    }
    for (int i = 0; i < 12; ++i) {
        play.shots.push_back({{float(100 + 50 * i), 200}, {-1, 1}, 0, i % 2 == 0});
    }
    for (int i = 0; i < 6; ++i) {
        play.beams.push_back({{700, float(100 + 60 * i)}, 3.0f, uint32_t(i * 20), 60, 0.017f});
    }
}

// Every timed spawn already in the level, and every enemy awake.
void everyone_awake(PlayState& play) {
    for (const TimedSpawn& t : play.timed_spawns) {
        play.enemies.push_back(make_enemy(t.spawn.type, t.spawn.pos, 0));
    }
    play.timed_spawns.clear();
    for (Enemy& e : play.enemies)
        e.active = true;
}

void as_built(PlayState&) {}

struct Scene {
    Level level;
    uint16_t keys = 0;
    void (*prepare)(PlayState&) = as_built;
};

void run_scene(benchmark::State& state, const Scene& scene) {
    PlayState start = *build_play_state(scene.level);
    start.dialogue = {};
    scene.prepare(start);
    PlayState play = start;
    const InputFrame input{scene.keys, 0};
    FrameSounds sounds;
    for (int i = 0; i < 2 * ROUND; ++i) {
        if (i % ROUND == 0) play = start;
        (void)step_play(play, input, sounds);
    }
    play = start;
    size_t enemies = 0, shots = 0, beams = 0;
    int step = 0;
    const uint64_t allocations_before = allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(step_play(play, input, sounds));
        enemies += play.enemies.size();
        shots += play.shots.size();
        beams += play.beams.size();
        if (++step == ROUND) {
            step = 0;
            play = start;  // copies into the lists' existing storage
        }
    }
    const double steps = double(state.iterations());
    state.counters["allocs_per_step"] = double(allocations - allocations_before) / steps;
    state.counters["enemies"] = double(enemies) / steps;
    state.counters["shots"] = double(shots) / steps;
    state.counters["beams"] = double(beams) / steps;
}

const uint16_t JUMPING = key_bit(Key::space);
const uint16_t RUNNING = key_bit(Key::space) | key_bit(Key::right);

// The built-in levels: the survival level with all 31 of its timed enemies awake at once,
// the boss fight with shots and beams in flight, the 111-column level with every enemy
// awake.
void BM_SurvivalLevelAllSpawned(benchmark::State& state) {
    run_scene(state, {catalogue_level(8), JUMPING, everyone_awake});
}
void BM_BossLevelShotsAndBeams(benchmark::State& state) {
    run_scene(state, {catalogue_level(10), RUNNING, boss_in_action});
}
void BM_LongLevelEveryEnemyAwake(benchmark::State& state) {
    run_scene(state, {catalogue_level(1), RUNNING, everyone_awake});
}

// Made-up stress scenes: 30 and 60 mixed enemies over platforms and slopes.
void BM_ThirtyEnemiesOnOneScreen(benchmark::State& state) {
    Scene scene{terrain(24, 24), JUMPING};
    scene.level.timer = 120;
    add_enemies(scene.level, 30, 3, 5);
    run_scene(state, scene);
}
void BM_SixtyEnemiesAwakeOn111Columns(benchmark::State& state) {
    Scene scene{terrain(111, 24), RUNNING, everyone_awake};
    add_enemies(scene.level, 60, 5, 7);
    run_scene(state, scene);
}
void BM_EmptyLevel(benchmark::State& state) {
    run_scene(state, {terrain(24, 24)});
}

}  // namespace

BENCHMARK(BM_SurvivalLevelAllSpawned);
BENCHMARK(BM_BossLevelShotsAndBeams);
BENCHMARK(BM_LongLevelEveryEnemyAwake);
BENCHMARK(BM_ThirtyEnemiesOnOneScreen);
BENCHMARK(BM_SixtyEnemiesAwakeOn111Columns);
BENCHMARK(BM_EmptyLevel);
BENCHMARK_MAIN();
