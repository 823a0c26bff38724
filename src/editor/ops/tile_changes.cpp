/*
 * Builds, shrinks and replays the record of an area edit's changed cells. Cells are added one by
 * one, the record is compacted once, and the same runs then write either list of kinds back to the
 * grid. No cell may be added after compacting, since a list may then hold one kind for all.
 */
#include "editor/ops/tile_changes.h"

#include <algorithm>

namespace {

void collapse_if_uniform(std::vector<TileKind>& kinds) {
    // The size test also keeps an empty list empty: all_of is true for no elements, and resize
    // would make up a kind.
    if (kinds.size() > 1 &&
        std::all_of(kinds.begin(), kinds.end(), [&](TileKind k) { return k == kinds[0]; })) {
        kinds.resize(1);
    }
    kinds.shrink_to_fit();
}

void put_tiles(std::vector<TileRow>& tiles, const std::vector<TileRun>& runs,
               const std::vector<TileKind>& kinds) {
    const bool one_kind = kinds.size() == 1;
    // Where the current run's first cell stands in `kinds`: after a run of 3, the next reads from
    // index 3. Runs are not checked against the grid, which must have the rows and columns it had
    // when they were recorded.
    size_t i = 0;
    for (const TileRun& run : runs) {
        TileKind* row = tiles[run.row].data() + run.col;
        if (one_kind) {
            std::fill(row, row + run.length, kinds[0]);
        } else {
            std::copy_n(kinds.begin() + std::ptrdiff_t(i), run.length, row);
        }
        i += run.length;
    }
}

template <typename T>
size_t storage_bytes(const std::vector<T>& list) {
    return list.capacity() * sizeof(T);
}

}  // namespace

void add_tile_change(TileChanges& changes, GridPos cell, TileKind before, TileKind after) {
    if (!changes.runs.empty()) {
        TileRun& last = changes.runs.back();
        // A run at column 4 of length 3 is joined by column 7 of the same row; any other cell
        // starts a new run.
        if (last.row == cell.row && size_t(last.col) + last.length == cell.col) {
            ++last.length;
        } else {
            changes.runs.push_back({cell.row, cell.col, 1});
        }
    } else {
        changes.runs.push_back({cell.row, cell.col, 1});
    }
    changes.before.push_back(before);
    changes.after.push_back(after);
}

void compact_tile_changes(TileChanges& changes) {
    changes.runs.shrink_to_fit();
    collapse_if_uniform(changes.before);
    collapse_if_uniform(changes.after);
}

size_t tile_changes_bytes(const TileChanges& changes) {
    return storage_bytes(changes.runs) + storage_bytes(changes.before) +
           storage_bytes(changes.after);
}

void put_tiles_before(std::vector<TileRow>& tiles, const TileChanges& changes) {
    put_tiles(tiles, changes.runs, changes.before);
}

void put_tiles_after(std::vector<TileRow>& tiles, const TileChanges& changes) {
    put_tiles(tiles, changes.runs, changes.after);
}
