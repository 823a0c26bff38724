// The selection's edits on the 1000 x 1000 grid, headless: Ctrl+F without a selection on a
// grid of one kind (the flood fill of every cell), its undo and its redo; Ctrl+F over the
// whole grid selected when the cells are of mixed kinds; a paste of a 200 x 200 piece through
// its clipboard text. The "max" rows are the slowest repetition; history_bytes is what the
// step keeps, against the grid's own million bytes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/ops/edit_history.h"
#include "editor/ops/editor_state.h"
#include "editor/ops/piece_text.h"
#include "editor/ops/selection.h"

namespace {

constexpr uint16_t SIDE = 1000;

double slowest(const std::vector<double>& times) {
    return *std::max_element(times.begin(), times.end());
}

EditorState one_kind_grid() {
    EditorState state = new_editor_state("bench.json");
    state.level.tiles.assign(SIDE, TileRow(SIDE, TileKind::dirt));
    state.brush = TileKind::rock;
    return state;
}

// Argument 0: what is timed, 0 the fill, 1 its undo, 2 its redo; the rest is not.
void BM_FloodFillWholeGrid(benchmark::State& bench) {
    EditorState state = one_kind_grid();
    const int timed = int(bench.range(0));
    for (auto _ : bench) {
        if (timed != 0) bench.PauseTiming();
        flood_fill_recorded(state, {SIDE / 2, SIDE / 2});
        if (timed != 0) bench.ResumeTiming();
        if (timed == 1) {
            undo_edit(state.history, state.level);
        } else {
            bench.PauseTiming();
            undo_edit(state.history, state.level);
            bench.ResumeTiming();
        }
        if (timed == 2) redo_edit(state.history, state.level);
        bench.PauseTiming();
        if (timed == 2) undo_edit(state.history, state.level);
        if (state.level.tiles[SIDE - 1][0] != TileKind::dirt) bench.SkipWithError("not undone");
        bench.ResumeTiming();
    }
    bench.counters["history_bytes"] = double(state.history.bytes);
}
BENCHMARK(BM_FloodFillWholeGrid)
    ->ArgName("fill0_undo1_redo2")
    ->DenseRange(0, 2)
    ->ComputeStatistics("max", slowest)
    ->Unit(benchmark::kMillisecond);

// Every cell a kind of its own row and column, the whole grid selected and filled.
void BM_FillWholeSelection(benchmark::State& bench) {
    EditorState state = new_editor_state("bench.json");
    state.level.tiles.assign(SIDE, TileRow(SIDE));
    for (size_t r = 0; r < SIDE; ++r) {
        for (size_t c = 0; c < SIDE; ++c)
            state.level.tiles[r][c] = TileKind((r + c) % TILE_KIND_COUNT);
    }
    state.brush = TileKind::rock;
    const CellRect all{0, SIDE, 0, SIDE};
    for (auto _ : bench) {
        fill_cells_recorded(state, all);
        bench.PauseTiming();
        undo_edit(state.history, state.level);
        bench.ResumeTiming();
    }
    fill_cells_recorded(state, all);
    bench.counters["history_bytes"] = double(state.history.bytes);
}
BENCHMARK(BM_FillWholeSelection)->ComputeStatistics("max", slowest)->Unit(benchmark::kMillisecond);

// Ctrl+V of a 200 x 200 piece from the clipboard's text: reading the text and pasting.
void BM_PasteFromText(benchmark::State& bench) {
    EditorState state = one_kind_grid();
    Piece piece;
    piece.tiles.assign(200, TileRow(200, TileKind::grass));
    for (uint16_t i = 0; i < 200; i += 10)
        piece.carrots.push_back({i, i});
    const std::string text = piece_text(piece);
    for (auto _ : bench) {
        const Result<Piece> read = read_piece(text);
        if (!read) bench.SkipWithError("the piece did not read");
        paste_recorded(state, *read, {400, 400});
        bench.PauseTiming();
        undo_edit(state.history, state.level);
        bench.ResumeTiming();
    }
    bench.counters["text_bytes"] = double(text.size());
}
BENCHMARK(BM_PasteFromText)->ComputeStatistics("max", slowest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
