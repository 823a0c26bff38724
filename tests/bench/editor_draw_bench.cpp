// One editor frame in the game's 864 x 864 window: the largest grid a level file can hold
// (720 x 720) and a 1000 x 1000 grid at every zoom from 1/8 to 8, against a grid just large
// enough to fill the window and against drawing every tile; and frames right after painting
// a cell or duplicating a column while zoomed out. Undo and redo of a row operation on the
// 1000 x 1000 grid, and the history's memory after 1,000 of them. Frames with the author's
// view on at every zoom on the 1000 x 1000 grid, with lint's markers, timed spawns and
// speakers shown, and lint itself with the copy of the level a frame hands it. The "max"
// rows are the slowest repetition. Needs a display: tests/support/with-display
// build/editor_draw_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "editor/ops/edit_history.h"
#include "editor/ops/editor_camera.h"
#include "editor/ops/grid_ops.h"
#include "editor/ops/placement.h"
#include "editor/ops/recorded_edits.h"
#include "editor/screen/author_view_layers.h"
#include "editor/screen/draw_author_view.h"
#include "editor/screen/draw_editor.h"
#include "editor/screen/draw_key_sheet.h"
#include "editor/screen/draw_lint_marks.h"
#include "editor/screen/draw_spawns_and_speakers.h"
#include "editor_bench_window.h"
#include "raylib.h"
#include "render/draw_dialogue.h"

namespace {

using namespace editor_bench;

void frame(const EditorState& state, const CellRect& tiles, GridPicture& picture) {
    BeginDrawing();
    ClearBackground(BLACK);
    BeginMode2D(editor_camera2d(state.camera));
    draw_editor_level(state, window().assets, tiles, picture, grid_drawing(state.camera, picture));
    EndMode2D();
    EndDrawing();
}

// Arguments: the grid's side, the zoom in eighths, 1 to draw every tile one by one instead
// of what the editor draws.
void BM_EditorFrame(benchmark::State& bench) {
    window();
    const EditorState state = square_level(uint16_t(bench.range(0)), float(bench.range(1)) / 8);
    const bool every_tile = bench.range(2) != 0;
    const CellRect tiles = every_tile ? CellRect{0, grid_height(state), 0, grid_width(state)}
                                      : visible_cells(state, WIDTH, HEIGHT);
    GridPicture no_picture;  // drawing every tile goes tile by tile
    GridPicture& picture = every_tile ? no_picture : window().picture;
    frame(state, tiles, picture);  // the picture of a new grid is uploaded once
    for (auto _ : bench)
        frame(state, tiles, picture);
    bench.counters["tiles"] =
        double((tiles.row_end - tiles.row_begin) * (tiles.col_end - tiles.col_begin));
    bench.counters["picture"] = grid_drawing(state.camera, picture) == GridDrawing::picture;
}
BENCHMARK(BM_EditorFrame)
    ->ArgNames({"grid", "zoom8ths", "all"})
    ->ArgsProduct({{720, 1000}, {1, 2, 4, 8, 16, 32, 64}, {0}})
    ->Args({26, 8, 0})
    ->Args({1000, 8, 1})
    ->ComputeStatistics("max", slowest)
    ->Unit(benchmark::kMillisecond);

// Zoomed out to 1/8 on the 1000 x 1000 grid, each frame right after an edit: argument 0
// paints a cell (a new kind each time), 1 duplicates a column and the next frame deletes
// it again, so the grid changes size every frame.
void BM_EditorFrameAfterEdit(benchmark::State& bench) {
    window();
    EditorState state = square_level(1000, 1.0f / 8);
    const CellRect tiles = visible_cells(state, WIDTH, HEIGHT);
    GridPicture& picture = window().picture;
    frame(state, tiles, picture);
    uint16_t step = 0;
    for (auto _ : bench) {
        ++step;
        if (bench.range(0) == 0) {
            state.brush = TileKind(step % TILE_KIND_COUNT);
            paint_cell(state.level, {uint16_t(500 + step % 50), uint16_t(500 + step % 70)},
                       state.brush);
        } else if (step % 2) {
            duplicate_column(state.level, 500);
        } else {
            delete_column(state.level, 500);
        }
        frame(state, tiles, picture);
    }
}
BENCHMARK(BM_EditorFrameAfterEdit)
    ->ArgName("duplicate_column")
    ->Arg(0)
    ->Arg(1)
    ->ComputeStatistics("max", slowest)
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
        duplicate_column(state.level, 500);
        bench.PauseTiming();
        delete_column(state.level, 500);
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_DuplicateColumn)->Unit(benchmark::kMicrosecond);

// Ctrl+Z (argument 1: 0) or Ctrl+Y (1) of Shift+Down (argument 0: 0, a duplicated row) or
// Shift+Up (1, a deleted row) in the middle of the 1000 x 1000 grid; the other half of
// each pair is not timed.
void BM_UndoRowOperation(benchmark::State& bench) {
    EditorState state = square_level(1000, 1);
    const LineOp op = bench.range(0) ? LineOp::delete_row : LineOp::duplicate_row;
    const bool timing_redo = bench.range(1) != 0;
    line_op_recorded(state, op, 500);
    for (auto _ : bench) {
        if (timing_redo) {
            bench.PauseTiming();
            undo_edit(state.history, state.level);
            bench.ResumeTiming();
            redo_edit(state.history, state.level);
        } else {
            undo_edit(state.history, state.level);
            bench.PauseTiming();
            redo_edit(state.history, state.level);
            bench.ResumeTiming();
        }
    }
}
BENCHMARK(BM_UndoRowOperation)
    ->ArgNames({"delete", "redo"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ComputeStatistics("max", slowest)
    ->Unit(benchmark::kMillisecond);

// 1,000 row operations on the 1000 x 1000 grid, Shift+Down and Shift+Up in turn, as the
// history keeps them: its bytes (step_bytes of every step) against the grid's own million.
void BM_HistoryAfterRowOperations(benchmark::State& bench) {
    size_t history_bytes = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        EditorState state = square_level(1000, 1);
        bench.ResumeTiming();
        for (int i = 0; i < 500; ++i) {
            line_op_recorded(state, LineOp::duplicate_row, uint16_t(100 + i));
            line_op_recorded(state, LineOp::delete_row, uint16_t(900 - i));
        }
        history_bytes = state.history.bytes;
        bench.PauseTiming();
        if (state.history.steps.size() != 1000) bench.SkipWithError("not 1,000 steps");
        state = {};  // released untimed
        bench.ResumeTiming();
    }
    bench.counters["history_bytes"] = double(history_bytes);
    bench.counters["grid_bytes"] = 1000.0 * 1000 * sizeof(TileKind);
}
BENCHMARK(BM_HistoryAfterRowOperations)->Iterations(3)->Unit(benchmark::kMillisecond);

// Waits until the lint report about the level as it stands has arrived.
void wait_for_lint(EditorState& state, AuthorViewLayers& layers) {
    follow_edits_with_lint(layers, state);
    while (!current_lint(layers.report, state)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        take_lint(*layers.lint, layers.report);
    }
}

void author_frame(EditorState& state, AuthorViewLayers& layers, const CellRect& tiles,
                  GridPicture& picture, Vec2 mouse) {
    BeginDrawing();
    ClearBackground(BLACK);
    BeginMode2D(editor_camera2d(state.camera));
    draw_editor_level(state, window().assets, tiles, picture, grid_drawing(state.camera, picture));
    EndMode2D();
    lay_out_author_view_layers(state, layers, window().assets, mouse, {WIDTH, HEIGHT});
    draw_author_view_under(state, layers, window().assets, {WIDTH, HEIGHT});
    draw_author_view(state, window().assets, mouse, {WIDTH, HEIGHT});
    draw_author_view_over(state, layers, window().assets, mouse, {WIDTH, HEIGHT});
    follow_edits_with_lint(layers, state);
    EndDrawing();
}

// One editor frame with the author's view on over the 1000 x 1000 grid, its lint report
// current, the mouse on a marked cell. Arguments: the zoom in eighths; 0 to turn the view
// off, for the same level as the plain editor draws it (its 400 carrots and all).
void BM_AuthorViewFrame(benchmark::State& bench) {
    window();
    EditorState state = authored_level(float(bench.range(0)) / 8);
    state.author_view = bench.range(1) != 0;
    AuthorViewLayers layers = start_author_view_layers(window().assets);
    if (state.author_view) wait_for_lint(state, layers);
    const CellRect tiles = visible_cells(state, WIDTH, HEIGHT);
    const Vec2 mouse{EDITOR_VIEW_CENTER + 1, EDITOR_VIEW_CENTER + 1};
    author_frame(state, layers, tiles, window().picture, mouse);
    for (auto _ : bench)
        author_frame(state, layers, tiles, window().picture, mouse);
    bench.counters["warnings"] = double(layers.report.warnings.size());
}
BENCHMARK(BM_AuthorViewFrame)
    ->ArgNames({"zoom8ths", "view"})
    ->ArgsProduct({{1, 2, 4, 8, 16, 32, 64}, {1}})
    ->Args({1, 0})
    ->Args({8, 0})
    ->ComputeStatistics("max", slowest)
    ->Unit(benchmark::kMillisecond);

// What each layer of the author's view costs on its own, over a cleared window, at zoom 1
// on the 1000 x 1000 grid: argument 0 the spawns and speakers, 1 lint's markers, 2 the
// panel and the cursor's outline, 3 lint's notes, 4 the key sheet's layout (every frame).
void BM_AuthorViewLayer(benchmark::State& bench) {
    window();
    EditorState state = authored_level(1);
    AuthorViewLayers layers = start_author_view_layers(window().assets);
    wait_for_lint(state, layers);
    const Assets& assets = window().assets;
    const Vec2 mouse{EDITOR_VIEW_CENTER + 1, EDITOR_VIEW_CENTER + 1};
    for (auto _ : bench) {
        BeginDrawing();
        ClearBackground(BLACK);
        switch (bench.range(0)) {
            case 0:
                draw_spawns_and_speakers(state, assets, WIDTH, HEIGHT);
                break;
            case 1:
                draw_lint_markers(state, layers.report, WIDTH, HEIGHT);
                break;
            case 2:
                draw_author_view(state, assets, mouse, {WIDTH, HEIGHT});
                break;
            case 3:
                draw_lint_notes(state, layers.report, assets, mouse, WIDTH, HEIGHT);
                break;
            default:
                benchmark::DoNotOptimize(key_sheet_layout(assets.font, WIDTH, HEIGHT));
        }
        EndDrawing();
    }
}
BENCHMARK(BM_AuthorViewLayer)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The same at zoom 1/8 and 1, a cell painted before every frame: each frame hands lint a
// new level while the last one may still be linted beside it (the copy, and the lint
// competing for the cores, are in the frame's time).
void BM_AuthorViewFrameAfterEdit(benchmark::State& bench) {
    window();
    EditorState state = authored_level(float(bench.range(0)) / 8);
    AuthorViewLayers layers = start_author_view_layers(window().assets);
    wait_for_lint(state, layers);
    const CellRect tiles = visible_cells(state, WIDTH, HEIGHT);
    const Vec2 mouse{EDITOR_VIEW_CENTER + 1, EDITOR_VIEW_CENTER + 1};
    uint16_t step = 0;
    for (auto _ : bench) {
        ++step;
        state.brush = TileKind(step % TILE_KIND_COUNT);
        paint_recorded(state, {uint16_t(500 + step % 50), uint16_t(500 + step % 70)});
        author_frame(state, layers, tiles, window().picture, mouse);
    }
}
BENCHMARK(BM_AuthorViewFrameAfterEdit)
    ->ArgName("zoom8ths")
    ->Arg(1)
    ->Arg(8)
    ->ComputeStatistics("max", slowest)
    ->Unit(benchmark::kMillisecond);

// lint of the 1000 x 1000 grid alone, as its thread runs it: what the frame would pay if
// lint ran on it.
void BM_LintLevel(benchmark::State& bench) {
    window();
    const EditorState state = authored_level(1);
    const Font& font = window().assets.font;
    const CountDialogueLines count = [&](std::string_view text) {
        return dialogue_line_count(text, font);
    };
    size_t warnings = 0;
    for (auto _ : bench)
        warnings = lint_level(state.level, count)->size();
    bench.counters["warnings"] = double(warnings);
}
BENCHMARK(BM_LintLevel)->ComputeStatistics("max", slowest)->Unit(benchmark::kMillisecond);

// The copy of the 1000 x 1000 level that a frame hands lint after an edit.
void BM_LevelCopyForLint(benchmark::State& bench) {
    const EditorState state = authored_level(1);
    for (auto _ : bench) {
        Level copy = state.level;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_LevelCopyForLint)->ComputeStatistics("max", slowest)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
