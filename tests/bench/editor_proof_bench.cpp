// F6 in the editor's frames, in the game's 864 x 864 window on a 1000 x 1000 grid: whole
// frames (the level, the author's view, the proof's words, the frame's update) while the
// solver searches on its own thread, at every zoom from 1/8 to 8; the frame that starts a
// proof (the level copied, the thread started); and how long a cancel waits for the
// search to stop. The "max" rows are the slowest repetition. Needs a display:
// tests/support/with-display build/editor_proof_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "editor/draw_author_view.h"
#include "editor/draw_editor.h"
#include "editor/draw_proof.h"
#include "editor/editor_frame.h"
#include "editor/proof_job.h"
#include "raylib.h"

namespace {

constexpr int WIDTH = 864;
constexpr int HEIGHT = 864;

struct Window {
    Assets assets;
    GridPicture picture;
    Window() {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(WIDTH, HEIGHT, "editor proof bench");
        SetTargetFPS(0);  // as fast as it draws
        assets = load_assets();
        picture = make_grid_picture();
    }
};

Window& window() {
    static Window w;
    return w;
}

// A 1000 x 1000 grid of every tile kind in turn, the player in the middle and a finish cell
// far away, so that the search goes on for its whole time limit.
EditorState big_level(float zoom) {
    constexpr uint16_t SIZE = 1000;
    Level level;
    for (size_t r = 0; r < SIZE; ++r) {
        TileRow row;
        for (size_t c = 0; c < SIZE; ++c)
            row.push_back(TileKind((r + c) % TILE_KIND_COUNT));
        level.tiles.push_back(row);
    }
    constexpr uint16_t mid = SIZE / 2;
    level.start = {mid, uint16_t(mid - 2)};
    level.finish = {{10, 10}};
    level.enemies = {{{mid, mid}, EnemyKind::crawler},
                     {{uint16_t(mid + 1), mid}, EnemyKind::flyer}};
    EditorState state = editor_state_for("bench.json", level);
    state.camera = {{mid * 36.0f, mid * 36.0f}, zoom};
    state.author_view = true;
    return state;
}

// One editor frame as editor_screen_frame draws and updates it, without input.
void frame(EditorState& state, ProofJob& proof) {
    const EditorInput input{.mouse = {500, 400}};
    GridPicture& picture = window().picture;
    BeginDrawing();
    ClearBackground(BLACK);
    BeginMode2D(editor_camera2d(state.camera));
    draw_editor_level(state, window().assets, visible_cells(state, WIDTH, HEIGHT), picture,
                      grid_drawing(state.camera, picture));
    draw_proof_route(proof);
    EndMode2D();
    draw_author_view(state, window().assets, input.mouse);
    draw_proof_status(proof, window().assets, {WIDTH, HEIGHT});
    if (!update_editor(state, input)) std::abort();
    update_proof(proof, state, input);
    EndDrawing();
}

EditorInput f6() {
    EditorInput in{.mouse = {500, 400}};
    in.pressed = in.held = editor_key_bit(EditorKey::f6);
    return in;
}

double slowest(const std::vector<double>& times) {
    return *std::max_element(times.begin(), times.end());
}

// Argument: the zoom in eighths.
void BM_EditorFrameWhileProving(benchmark::State& bench) {
    window();
    EditorState state = big_level(float(bench.range(0)) / 8);
    ProofJob proof;
    update_proof(proof, state, f6());
    frame(state, proof);  // the picture of a new grid is uploaded once
    for (auto _ : bench)
        frame(state, proof);
    if (proof.status != ProofStatus::searching) bench.SkipWithError("the search ended");
    bench.counters["states"] = double(proof.progress.states);
}
BENCHMARK(BM_EditorFrameWhileProving)
    ->ArgName("zoom8ths")
    ->RangeMultiplier(2)
    ->Range(1, 64)
    ->ComputeStatistics("max", slowest)
    ->Unit(benchmark::kMillisecond);

// The frame's update that starts a proof (F6): the level copied for the search and its
// thread started; the cancel that follows is not timed.
void BM_StartProof(benchmark::State& bench) {
    EditorState state = big_level(1);
    ProofJob proof;
    for (auto _ : bench) {
        update_proof(proof, state, f6());
        bench.PauseTiming();
        clear_proof(proof);
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_StartProof)->ComputeStatistics("max", slowest)->Unit(benchmark::kMillisecond);

// F6 again after the search has run for `range(0)` milliseconds: the stop flag set and
// the thread joined, all the editor's thread waits for. "slowest_ms" is the slowest cancel.
void BM_CancelProof(benchmark::State& bench) {
    using Clock = std::chrono::steady_clock;
    EditorState state = big_level(1);
    ProofJob proof;
    double slowest_cancel = 0;
    for (auto _ : bench) {
        update_proof(proof, state, f6());
        std::this_thread::sleep_for(std::chrono::milliseconds(bench.range(0)));
        if (proof.status != ProofStatus::searching) bench.SkipWithError("the search ended");
        const Clock::time_point began = Clock::now();
        update_proof(proof, state, f6());
        const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
        bench.SetIterationTime(seconds);
        slowest_cancel = std::max(slowest_cancel, seconds * 1000);
    }
    bench.counters["slowest_ms"] = slowest_cancel;
}
BENCHMARK(BM_CancelProof)
    ->ArgName("ran_ms")
    ->Arg(10)
    ->Arg(500)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
