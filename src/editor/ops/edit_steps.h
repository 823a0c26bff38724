#pragma once
// What one edit changed, kept small enough that a long history fits in memory: a paint
// stroke keeps only the cells it changed, a row or column operation the line it removed and
// the positions it moved (never a copy of the grid), a placement or a removal its entries, a
// fill, paste, cut or clear the cells it changed and its entries. A change of the level's
// properties keeps what it replaced (property_edits.h).

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "editor/ops/property_edits.h"
#include "editor/ops/tile_changes.h"
#include "level/cell_rect.h"
#include "level/level.h"

struct PaintedCell {
    GridPos cell;
    TileKind before;
    TileKind after;
};

// Button down to button up: every cell whose kind changed, in the order it changed (a cell
// painted again with another brush appears again).
struct PaintStroke {
    std::vector<PaintedCell> cells;
};

enum class LineOp : uint8_t { duplicate_column, delete_column, duplicate_row, delete_row };

// A position from before a row or column operation that the operation changed. `slot` is its
// index in the order of editor/ops/moving_positions.h.
struct MovedPosition {
    uint32_t slot;
    GridPos before;
};

struct LineEdit {
    LineOp op;
    uint16_t index;                 // the row or column at the cursor
    std::vector<TileKind> removed;  // a deleted row's tiles, or a deleted column's top down
    std::vector<MovedPosition> moved;
};

enum class EntryList : uint8_t { finish, carrots, enemies };

// An entry appended to a list; for finish cells and carrots only `entry.pos` counts.
struct EntryAdded {
    EntryList list;
    EnemySpawn entry;
};

struct StartMoved {
    GridPos before;
    GridPos after;
};

// One swap removal: `entry` left slot `index` of `list`, and the list's last entry, if it
// was another, took its place.
struct RemovedEntry {
    EntryList list;
    uint32_t index;
    EnemySpawn entry;
};

// Backspace on `cell`: the removals in the order they were made.
struct EntriesRemoved {
    GridPos cell;
    std::vector<RemovedEntry> removed;
};

// A fill, paste, cut or clear of an area: the cells whose kind changed, then the entries
// taken from the area (swap removals, in the order they were made) and the entries appended
// after them, in order.
struct AreaEdit {
    TileChanges tiles;
    std::vector<RemovedEntry> removed;
    std::vector<EntryAdded> added;
};

using EditStep = std::variant<PaintStroke, LineEdit, EntryAdded, StartMoved, EntriesRemoved,
                              AreaEdit, PropertyEdit>;

// Carries out the row or column operation of grid_ops.h that `op` names.
void apply_line_op(Level& level, LineOp op, uint16_t index);

// The memory a step holds: its record and the storage of its lists.
size_t step_bytes(const EditStep& step);

// Takes the level back from the state after `step` to the state before it, or forwards
// again. Each expects the level exactly as the step left it (or found it).
void undo_step(Level& level, const EditStep& step);
void redo_step(Level& level, const EditStep& step);

// The cells whose contents an undo or redo of `step` changed, in the grid as it is after
// that undo or redo.
std::vector<CellRect> changed_cells(const Level& level, const EditStep& step);
