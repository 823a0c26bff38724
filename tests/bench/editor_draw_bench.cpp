// One editor frame in the game's 864 x 864 window: a 1000 x 1000 grid with only the visible
// tiles drawn, against a grid just large enough to fill the window and against drawing
// every tile. Needs a display: tests/support/with-display build/editor_draw_bench

#include <benchmark/benchmark.h>

#include "editor/draw_editor.h"
#include "editor/editor_camera.h"
#include "editor/grid_ops.h"
#include "raylib.h"

namespace {

constexpr int WIDTH = 864;
constexpr int HEIGHT = 864;

struct Window {
    Assets assets;
    Window() {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(WIDTH, HEIGHT, "editor bench");
        SetTargetFPS(0);  // as fast as it draws
        assets = load_assets();
    }
};

Window& window() {
    static Window w;
    return w;
}

// A square grid of `size` cells a side, viewed at its centre.
EditorState square_level(uint16_t size, float zoom) {
    Level level;
    for (size_t r = 0; r < size; ++r) {
        TileRow row;
        for (size_t c = 0; c < size; ++c)
            row.push_back(TileKind((r + c) % TILE_KIND_COUNT));
        level.tiles.push_back(row);
    }
    const uint16_t mid = size / 2;
    level.start = {mid, uint16_t(mid - 2)};
    level.enemies = {{{mid, mid}, EnemyKind::turret}, {{uint16_t(mid + 1), mid}, EnemyKind::flyer}};
    level.carrots = {{uint16_t(mid + 2), mid}};
    EditorState state = editor_state_for("bench.json", level);
    state.camera = {{mid * 36.0f, mid * 36.0f}, zoom};
    return state;
}

void frame(const EditorState& state, const CellRange& tiles) {
    BeginDrawing();
    ClearBackground(BLACK);
    BeginMode2D(editor_camera2d(state.camera));
    draw_editor_level(state, window().assets, tiles);
    EndMode2D();
    EndDrawing();
}

// Arguments: the grid's side, the zoom in eighths, 1 to draw every tile instead of the
// visible ones.
void BM_EditorFrame(benchmark::State& bench) {
    window();
    const EditorState state = square_level(uint16_t(bench.range(0)), float(bench.range(1)) / 8);
    const CellRange tiles = bench.range(2) ? CellRange{0, grid_height(state), 0, grid_width(state)}
                                           : visible_cells(state, WIDTH, HEIGHT);
    for (auto _ : bench)
        frame(state, tiles);
    bench.counters["tiles"] =
        double((tiles.row_end - tiles.row_begin) * (tiles.col_end - tiles.col_begin));
}
BENCHMARK(BM_EditorFrame)
    ->ArgNames({"grid", "zoom8ths", "all"})
    ->Args({26, 8, 0})
    ->Args({1000, 8, 0})
    ->Args({1000, 1, 0})
    ->Args({1000, 8, 1})
    ->Unit(benchmark::kMillisecond);

// The same window with nothing but the clear: what the window and the renderer cost alone.
void BM_EmptyFrame(benchmark::State& bench) {
    window();
    for (auto _ : bench) {
        BeginDrawing();
        ClearBackground(BLACK);
        EndDrawing();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// Shift with Right on a 1000 x 1000 grid: a column copied into each of 1000 rows.
void BM_DuplicateColumn(benchmark::State& bench) {
    EditorState state = square_level(1000, 1);
    for (auto _ : bench) {
        duplicate_column(state, 500);
        bench.PauseTiming();
        delete_column(state, 500);
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_DuplicateColumn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
