#pragma once
// Painting and placing things on single cells.

#include <vector>

#include "editor/ops/edit_steps.h"
#include "level/level.h"

// Sets the cell to `brush`. `cell` must be in the grid.
void paint_cell(Level& level, GridPos cell, TileKind brush);

// Appends without looking for an entry already there: a cell can hold several.
void add_enemy(Level& level, GridPos cell, EnemyKind kind);
void add_finish_cell(Level& level, GridPos cell);
void add_carrot(Level& level, GridPos cell);
void move_start(Level& level, GridPos cell);

// Removes every carrot, then every enemy, then every finish cell on `cell`. Each list loses
// entries by swap removal, examining the moved-in entry at the same place again, so the
// order of what remains can change. The start and the tiles stay. Returns the removals in
// the order they were made, so that they can be undone.
std::vector<RemovedEntry> remove_entries_at(Level& level, GridPos cell);
// The same for every cell of `cells`.
std::vector<RemovedEntry> remove_entries_in(Level& level, const CellRect& cells);
