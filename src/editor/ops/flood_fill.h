#pragma once
// The flood fill: the cells joined to one cell through sides (not corners) by cells of its
// own kind, painted another kind. Iterative, one pass along each run of cells, so a whole
// 1000 x 1000 grid takes a few milliseconds and no call stack.

#include <vector>

#include "editor/ops/tile_changes.h"
#include "level/level.h"

// Paints `from` and every cell connected to it through cells of its kind with `kind`, and
// returns the painted cells as runs along the rows (in no particular order). Nothing changes
// when `from` already is `kind`. The grid must be rectangular and hold `from`.
std::vector<TileRun> flood_fill(std::vector<TileRow>& tiles, GridPos from, TileKind kind);
