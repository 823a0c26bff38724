// F6 in the editor's frames, in the game's 864 x 864 window on a 1000 x 1000 grid: whole
// frames (the level, the author's view, the proof's words, the frame's update) while the
// solver searches on its own thread, at every zoom from 1/8 to 8; the frame that starts a
// proof (the level copied, the thread started); and how long a cancel waits for the
// search to stop; and the editor's whole frames with everything the author's view shows
// and F6 searching at once. The "max" rows are the slowest repetition. Needs a display:
// tests/support/with-display build/editor_proof_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "editor/jobs/proof_job.h"
#include "editor/ops/editor_frame.h"
#include "editor/screen/draw_author_view.h"
#include "editor/screen/draw_editor.h"
#include "editor/screen/draw_proof.h"
#include "editor/screen/editor_screen.h"
#include "editor_bench_window.h"
#include "raylib.h"
#include "render/frame_drawing.h"

namespace {

using namespace editor_bench;

// The 1000 x 1000 grid with the view on and a finish cell far from the start, so that the
// search goes on for its whole time limit.
EditorState big_level(float zoom) {
    EditorState state = square_level(1000, zoom);
    state.level.finish = {{10, 10}};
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
    draw_author_view(state, window().assets, input.mouse, {WIDTH, HEIGHT});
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

// Everything the author's view can show at once, in whole frames as the game's loop runs
// them (editor_screen_frame): the 1000 x 1000 grid with lint's markers current, timed
// spawns and speakers, the mouse on a marked cell, and F6's search running on its thread
// beside the frames. Arguments: the zoom in eighths; the side of the block of misplaced
// carrots that lint warns about (20: about 350 markers on screen at zoom 1, far more
// mistakes than a level in the making has; 6: about 30).
void BM_EditorScreenWithEverything(benchmark::State& bench) {
    window();
    EditorState state = authored_level(float(bench.range(0)) / 8, uint16_t(bench.range(1)));
    state.level.finish = {{10, 10}};  // far from the start: the search runs its whole time
    EditorCompanions companions = start_editor_companions(window().assets);
    const EditorInput input{.mouse = {EDITOR_VIEW_CENTER + 1, EDITOR_VIEW_CENTER + 1},
                            .window_size = {WIDTH, HEIGHT}};
    const auto one_frame = [&](const EditorInput& in) {
        begin_frame_drawing();
        const Result<EditorScreenResult> result =
            editor_screen_frame(state, companions, in, window().assets, window().picture);
        end_frame_drawing();
        if (!result || result->next != EditorNext::stay) std::abort();
    };
    EditorInput f6_pressed = input;
    f6_pressed.pressed = f6_pressed.held = editor_key_bit(EditorKey::f6);
    one_frame(f6_pressed);  // starts the search; the grid's picture is uploaded once
    while (!current_lint(companions.lint.report, state)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        one_frame(input);
    }
    for (auto _ : bench)
        one_frame(input);
    if (companions.proof.status != ProofStatus::searching) bench.SkipWithError("the search ended");
    bench.counters["warnings"] = double(companions.lint.report.warnings.size());
    bench.counters["states"] = double(companions.proof.progress.states);
}
BENCHMARK(BM_EditorScreenWithEverything)
    ->ArgNames({"zoom8ths", "carrots"})
    ->ArgsProduct({{1, 2, 4, 8, 16, 32, 64}, {6, 20}})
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
