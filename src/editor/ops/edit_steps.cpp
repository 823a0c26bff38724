#include "editor/ops/edit_steps.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "editor/ops/grid_ops.h"
#include "editor/ops/moving_positions.h"
#include "editor/ops/placement.h"
#include "sim/growable.h"

// Each kind of step in one section: how it is made again (redo), taken back (undo), which
// cells either marks, and the storage it holds. The dispatch over EditStep is at the end.

namespace {

template <typename T>
size_t storage_bytes(const std::vector<T>& list) {
    return list.capacity() * sizeof(T);
}

CellRect one_cell(GridPos cell) {
    return {cell.row, size_t(cell.row) + 1, cell.col, size_t(cell.col) + 1};
}

// The entry lists as the steps name them. Finish cells and carrots hold positions only.
template <typename Visit>
void with_list(Level& level, EntryList list, Visit visit) {
    switch (list) {
        case EntryList::finish:
            return visit(level.finish);
        case EntryList::carrots:
            return visit(level.carrots);
        case EntryList::enemies:
            return visit(level.enemies);
    }
}

template <typename T>
T from_entry(const EnemySpawn& entry) {
    if constexpr (std::is_same_v<T, GridPos>) {
        return entry.pos;
    } else {
        return entry;
    }
}

void append_entry(Level& level, const EntryAdded& added) {
    with_list(level, added.list, [&](auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        list.push_back(from_entry<T>(added.entry));
    });
}

// Swap removals undone last first: the entry that filled the slot goes back to the end
// and the removed one into its slot.
void undo_removals(Level& level, const std::vector<RemovedEntry>& removals) {
    for (auto it = removals.rbegin(); it != removals.rend(); ++it) {
        const RemovedEntry& removed = *it;
        with_list(level, removed.list, [&](auto& list) {
            using T = typename std::decay_t<decltype(list)>::value_type;
            const T entry = from_entry<T>(removed.entry);
            if (removed.index == list.size()) {
                list.push_back(entry);
            } else {
                list.push_back(list[removed.index]);
                list[removed.index] = entry;
            }
        });
    }
}

// The same swap removals made again, in their order.
void redo_removals(Level& level, const std::vector<RemovedEntry>& removals) {
    for (const RemovedEntry& removed : removals) {
        with_list(level, removed.list, [&](auto& list) { swap_remove(list, removed.index); });
    }
}

// --- A paint stroke ------------------------------------------------------------------

void redo(Level& level, const PaintStroke& stroke) {
    for (const PaintedCell& painted : stroke.cells)
        level.tiles[painted.cell.row][painted.cell.col] = painted.after;
}

void undo(Level& level, const PaintStroke& stroke) {
    for (auto it = stroke.cells.rbegin(); it != stroke.cells.rend(); ++it)
        level.tiles[it->cell.row][it->cell.col] = it->before;
}

std::vector<CellRect> changed(const Level&, const PaintStroke& stroke) {
    std::vector<GridPos> cells;
    cells.reserve(stroke.cells.size());
    for (const PaintedCell& painted : stroke.cells)
        cells.push_back(painted.cell);
    // A cell painted twice in the stroke is marked once.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    std::vector<CellRect> rects;
    rects.reserve(cells.size());
    for (GridPos cell : cells)
        rects.push_back(one_cell(cell));
    return rects;
}

size_t storage(const PaintStroke& stroke) {
    return storage_bytes(stroke.cells);
}

// --- A row or column duplicated or deleted ---------------------------------------------

void redo(Level& level, const LineEdit& edit) {
    apply_line_op(level, edit.op, edit.index);
}

// A duplicated line is taken out again (the copy and the original are equal), a deleted
// one put back from its tiles; then every moved position returns.
void undo(Level& level, const LineEdit& edit) {
    std::vector<TileRow>& tiles = level.tiles;
    switch (edit.op) {
        case LineOp::duplicate_column:
            for (TileRow& row : tiles)
                row.erase(row.begin() + edit.index);
            break;
        case LineOp::delete_column:
            for (size_t r = 0; r < tiles.size(); ++r)
                tiles[r].insert(tiles[r].begin() + edit.index, edit.removed[r]);
            break;
        case LineOp::duplicate_row:
            tiles.erase(tiles.begin() + edit.index);
            break;
        case LineOp::delete_row:
            tiles.insert(tiles.begin() + edit.index, TileRow(edit.removed));
            break;
    }
    if (edit.moved.empty()) return;
    const std::vector<GridPos*> slots = moving_position_slots(level);
    for (const MovedPosition& moved : edit.moved)
        *slots[moved.slot] = moved.before;
}

// The line at the operation's index, across the grid as it now is.
std::vector<CellRect> changed(const Level& level, const LineEdit& edit) {
    const size_t index = edit.index;
    const bool row = edit.op == LineOp::duplicate_row || edit.op == LineOp::delete_row;
    if (row) {
        const size_t last = grid_height(level) - 1;
        return {{std::min(index, last), std::min(index, last) + 1, 0, grid_width(level)}};
    }
    const size_t last = grid_width(level) - 1;
    return {{0, grid_height(level), std::min(index, last), std::min(index, last) + 1}};
}

size_t storage(const LineEdit& edit) {
    return storage_bytes(edit.removed) + storage_bytes(edit.moved);
}

// --- An entry placed ------------------------------------------------------------------

void redo(Level& level, const EntryAdded& added) {
    append_entry(level, added);
}

void undo(Level& level, const EntryAdded& added) {
    with_list(level, added.list, [](auto& list) { list.pop_back(); });
}

std::vector<CellRect> changed(const Level&, const EntryAdded& added) {
    return {one_cell(added.entry.pos)};
}

size_t storage(const EntryAdded&) {
    return 0;
}

// --- The start moved ------------------------------------------------------------------

void redo(Level& level, const StartMoved& moved) {
    level.start = moved.after;
}

void undo(Level& level, const StartMoved& moved) {
    level.start = moved.before;
}

std::vector<CellRect> changed(const Level&, const StartMoved& moved) {
    return {one_cell(moved.before), one_cell(moved.after)};
}

size_t storage(const StartMoved&) {
    return 0;
}

// --- A cell's entries removed (Backspace) ---------------------------------------------------

void redo(Level& level, const EntriesRemoved& removal) {
    remove_entries_at(level, removal.cell);
}

void undo(Level& level, const EntriesRemoved& removal) {
    undo_removals(level, removal.removed);
}

std::vector<CellRect> changed(const Level&, const EntriesRemoved& removal) {
    return {one_cell(removal.cell)};
}

size_t storage(const EntriesRemoved& removal) {
    return storage_bytes(removal.removed);
}

// --- An area filled, pasted, cut or cleared -------------------------------------------------

void redo(Level& level, const AreaEdit& edit) {
    put_tiles_after(level.tiles, edit.tiles);
    redo_removals(level, edit.removed);
    for (const EntryAdded& added : edit.added)
        append_entry(level, added);
}

void undo(Level& level, const AreaEdit& edit) {
    for (auto it = edit.added.rbegin(); it != edit.added.rend(); ++it)
        with_list(level, it->list, [](auto& list) { list.pop_back(); });
    undo_removals(level, edit.removed);
    put_tiles_before(level.tiles, edit.tiles);
}

// Each run of changed tiles, and the cell of each entry taken or added.
std::vector<CellRect> changed(const Level&, const AreaEdit& edit) {
    std::vector<CellRect> rects;
    rects.reserve(edit.tiles.runs.size() + edit.removed.size() + edit.added.size());
    for (const TileRun& run : edit.tiles.runs) {
        rects.push_back({run.row, size_t(run.row) + 1, run.col, size_t(run.col) + run.length});
    }
    for (const RemovedEntry& removed : edit.removed)
        rects.push_back(one_cell(removed.entry.pos));
    for (const EntryAdded& added : edit.added)
        rects.push_back(one_cell(added.entry.pos));
    return rects;
}

size_t storage(const AreaEdit& edit) {
    return tile_changes_bytes(edit.tiles) + storage_bytes(edit.removed) + storage_bytes(edit.added);
}

// --- The level's properties changed (property_edits.h) --------------------------------------

void redo(Level& level, const PropertyEdit& edit) {
    redo_property_edit(level, edit);
}

void undo(Level& level, const PropertyEdit& edit) {
    undo_property_edit(level, edit);
}

std::vector<CellRect> changed(const Level&, const PropertyEdit& edit) {
    std::vector<CellRect> rects;
    for (GridPos cell : property_edit_cells(edit))
        rects.push_back(one_cell(cell));
    return rects;
}

size_t storage(const PropertyEdit& edit) {
    return property_edit_storage(edit);
}

}  // namespace

void apply_line_op(Level& level, LineOp op, uint16_t index) {
    switch (op) {
        case LineOp::duplicate_column:
            return duplicate_column(level, index);
        case LineOp::delete_column:
            return delete_column(level, index);
        case LineOp::duplicate_row:
            return duplicate_row(level, index);
        case LineOp::delete_row:
            return delete_row(level, index);
    }
}

size_t step_bytes(const EditStep& step) {
    return sizeof(EditStep) + std::visit([](const auto& kind) { return storage(kind); }, step);
}

void undo_step(Level& level, const EditStep& step) {
    std::visit([&level](const auto& kind) { undo(level, kind); }, step);
}

void redo_step(Level& level, const EditStep& step) {
    std::visit([&level](const auto& kind) { redo(level, kind); }, step);
}

std::vector<CellRect> changed_cells(const Level& level, const EditStep& step) {
    return std::visit([&level](const auto& kind) { return changed(level, kind); }, step);
}
