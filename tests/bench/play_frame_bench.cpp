// The play screen in the game's 864 x 864 window: whole play frames (drawing and update) of
// the biggest built-in level and of the scenes of frame_times.cpp (here for their heap
// allocations), and the world pass alone with the tiles in view against every tile of the
// level. Needs a display: tests/support/with-display build/play_frame_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <vector>

#include "allocation_counter.h"
#include "game/play_flow.h"
#include "level/catalogue.h"
#include "level/read_level.h"
#include "play_scenes.h"
#include "raylib.h"
#include "render/canvas.h"
#include "render/draw_world.h"
#include "render/tile_pictures.h"
#include "shell/screens.h"

namespace {

struct Window {
    Assets assets;
    std::array<Texture2D, TILE_KIND_COUNT> tile_textures{};
    TileLayer tiles;
    Window() {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(864, 864, "play frame bench");
        SetTargetFPS(0);  // as fast as it draws
        assets = load_assets();
        tile_textures = load_tile_textures();
    }
};

Window& window() {
    static Window w;
    return w;
}

// The slowest repetition, reported beside the median.
double slowest(const std::vector<double>& times) {
    return *std::max_element(times.begin(), times.end());
}

// The catalogue entry with the most cells.
size_t biggest_level() {
    size_t best = 0, best_cells = 0;
    for (size_t i = 0; i < LEVEL_COUNT; i++) {
        const Result<ParsedLevel> level = read_level(catalogue_entry(i));
        size_t cells = 0;
        for (const TileRow& row : level->tiles)
            cells += row.size();
        if (cells > best_cells) best = i, best_cells = cells;
    }
    return best;
}

// A level in play with its start dialogue done, the player in the middle of the level.
ShellState level_in_play() {
    return scene_in_play(biggest_level(), [](PlayState& play) {
        play.player_pos = {float(play.tiles[0].size() * 18), float(play.tiles.size() * 18)};
    });
}

void BM_PlayFrame(benchmark::State& bench) {
    window();
    ShellState shell = level_in_play();
    for (auto _ : bench) {
        BeginDrawing();
        if (!play_frame(shell, window().assets, window().tiles)) std::abort();
        EndDrawing();
    }
    bench.counters["cells"] =
        double(shell.game.play->tiles.size() * shell.game.play->tiles[0].size());
}
BENCHMARK(BM_PlayFrame)->ComputeStatistics("max", slowest)->Unit(benchmark::kMillisecond);

// Whole play frames of `shell`.
void play_frames(benchmark::State& bench, ShellState shell) {
    window();
    const auto frame = [&] { draw_play_frame(shell, window().assets, window().tiles); };
    for (int warm_up = 0; warm_up < 120; warm_up++)
        frame();  // lists reach their working size
    const uint64_t allocations_before = allocations;
    int64_t frames = 0;
    for (auto _ : bench) {
        frame();
        frames++;
    }
    bench.counters["allocs_per_frame"] = double(allocations - allocations_before) / double(frames);
    bench.counters["enemies"] = double(shell.game.play->enemies.size());
    bench.counters["over"] = shell.game.play->over;
}

void BM_Level2EveryEnemyAwake(benchmark::State& bench) {
    play_frames(bench, level2_every_enemy_awake());
}
BENCHMARK(BM_Level2EveryEnemyAwake)
    ->ComputeStatistics("max", slowest)
    ->Unit(benchmark::kMillisecond);

void BM_Level9At95Seconds(benchmark::State& bench) {
    play_frames(bench, level9_at_95_seconds());
}
BENCHMARK(BM_Level9At95Seconds)->ComputeStatistics("max", slowest)->Unit(benchmark::kMillisecond);

// The world pass only; argument 1 draws every tile of the level before draw_world (which
// then draws its own tiles in view over them), so the difference is the cost of not culling.
void BM_WorldPass(benchmark::State& bench) {
    window();
    const ShellState shell = level_in_play();
    const PlayState& play = *shell.game.play;
    const Assets& assets = window().assets;
    for (auto _ : bench) {
        BeginDrawing();
        ClearBackground(BLACK);
        BeginMode2D(world_camera(play, 864, 864));
        if (bench.range(0)) {
            for (size_t r = 0; r < play.tiles.size(); r++) {
                for (size_t c = 0; c < play.tiles[r].size(); c++) {
                    DrawTexture(window().tile_textures[size_t(play.tiles[r][c])], int(c * 36),
                                int(r * 36), WHITE);
                }
            }
        }
        draw_world(play, assets, window().tiles);
        EndMode2D();
        EndDrawing();
    }
}
BENCHMARK(BM_WorldPass)->ArgName("every_tile")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
