#pragma once
// The cells one area edit changed (a fill, a paste, a cut or a clear), kept as runs along the
// rows with their kinds before and after. A list of kinds that is the same for every cell
// holds that kind once, so a flood fill of a whole 1000 x 1000 grid costs its thousand runs
// and two bytes, and no edit costs more than the cells it changed.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/level.h"

// Cells (row, col) to (row, col + length - 1).
struct TileRun {
    uint16_t row = 0;
    uint16_t col = 0;
    uint32_t length = 0;
    friend bool operator==(const TileRun&, const TileRun&) = default;
};

struct TileChanges {
    std::vector<TileRun> runs;
    // One kind per cell of the runs, in run order; a single kind stands for every cell.
    std::vector<TileKind> before;
    std::vector<TileKind> after;
};

// Appends one changed cell; a cell right of the last one joins its run.
void add_tile_change(TileChanges& changes, GridPos cell, TileKind before, TileKind after);

// After the last cell: a list of one kind throughout becomes that kind once, and the lists
// give back the room they do not use.
void compact_tile_changes(TileChanges& changes);

size_t tile_changes_bytes(const TileChanges& changes);

// The grid as the changes found it, or as they left it.
void put_tiles_before(std::vector<TileRow>& tiles, const TileChanges& changes);
void put_tiles_after(std::vector<TileRow>& tiles, const TileChanges& changes);
