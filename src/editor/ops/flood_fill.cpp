/*
 * Fills by horizontal runs from a stack of seed cells: each popped seed is widened to its full
 * run, painted and recorded, then the rows above and below that span supply new seeds. The painted
 * tiles themselves serve as the visited marks.
 */
#include "editor/ops/flood_fill.h"

#include <algorithm>
#include <cstddef>

namespace {

// Every run of `old` cells in `row` between columns [begin, end) gets one seed, its first.
void seed_runs(const TileRow& row, uint16_t row_index, size_t begin, size_t end, TileKind old,
               std::vector<GridPos>& seeds) {
    size_t col = begin;
    while (col < end) {
        if (row[col] != old) {
            ++col;
            continue;
        }
        // One seed per run is enough, since flood_fill widens it both ways, even beyond the span.
        // Matches at columns 2, 3 and 5 within [2, 6) give seeds 2 and 5.
        seeds.push_back({row_index, uint16_t(col)});
        while (col < end && row[col] == old)
            ++col;
    }
}

}  // namespace

std::vector<TileRun> flood_fill(std::vector<TileRow>& tiles, GridPos from, TileKind kind) {
    const TileKind old = tiles[from.row][from.col];
    std::vector<TileRun> runs;
    // Without this return painted cells would still match, and neighbouring rows could seed each
    // other forever.
    if (old == kind) return runs;
    const size_t height = tiles.size();
    // Cells already painted no longer match, so a seed met twice is simply passed over.
    std::vector<GridPos> seeds{from};
    while (!seeds.empty()) {
        const GridPos seed = seeds.back();
        seeds.pop_back();
        TileRow& row = tiles[seed.row];
        if (row[seed.col] != old) continue;
        size_t begin = seed.col;
        size_t end = size_t(seed.col) + 1;
        while (begin > 0 && row[begin - 1] == old)
            --begin;
        while (end < row.size() && row[end] == old)
            ++end;
        std::fill(row.begin() + std::ptrdiff_t(begin), row.begin() + std::ptrdiff_t(end), kind);
        // A run over columns 0 to 65,535 has length 65,536, one more than uint16_t holds.
        runs.push_back({seed.row, uint16_t(begin), uint32_t(end - begin)});
        if (seed.row > 0)
            seed_runs(tiles[seed.row - 1], uint16_t(seed.row - 1), begin, end, old, seeds);
        if (seed.row + 1u < height) {
            seed_runs(tiles[seed.row + 1], uint16_t(seed.row + 1), begin, end, old, seeds);
        }
    }
    runs.shrink_to_fit();
    return runs;
}
