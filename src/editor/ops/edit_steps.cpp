#include "editor/ops/edit_steps.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "editor/ops/editor_state.h"
#include "editor/ops/grid_ops.h"
#include "editor/ops/placement.h"
#include "sim/growable.h"

namespace {

template <typename T>
size_t storage_bytes(const std::vector<T>& list) {
    return list.capacity() * sizeof(T);
}

struct StepBytes {
    size_t operator()(const PaintStroke& stroke) const { return storage_bytes(stroke.cells); }
    size_t operator()(const LineEdit& edit) const {
        return storage_bytes(edit.removed) + storage_bytes(edit.moved);
    }
    size_t operator()(const EntryAdded&) const { return 0; }
    size_t operator()(const StartMoved&) const { return 0; }
    size_t operator()(const EntriesRemoved& removal) const {
        return storage_bytes(removal.removed);
    }
    size_t operator()(const AreaEdit& edit) const {
        return tile_changes_bytes(edit.tiles) + storage_bytes(edit.removed) +
               storage_bytes(edit.added);
    }
    size_t operator()(const PropertyEdit& edit) const { return property_edit_storage(edit); }
};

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

// The position of `slot` as MovedPosition counts them.
GridPos& slot_position(Level& level, uint32_t slot) {
    if (slot == 0) return level.start;
    size_t i = slot - 1;
    if (i < level.finish.size()) return level.finish[i];
    i -= level.finish.size();
    if (i < level.carrots.size()) return level.carrots[i];
    return level.enemies[i - level.carrots.size()].pos;
}

// A duplicated line is taken out again (the copy and the original are equal), a deleted
// one put back from its tiles; then every moved position returns.
void undo_line(EditorState& state, const LineEdit& edit) {
    std::vector<TileRow>& tiles = state.level.tiles;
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
    for (const MovedPosition& moved : edit.moved)
        slot_position(state.level, moved.slot) = moved.before;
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

void append_entry(Level& level, const EntryAdded& added) {
    with_list(level, added.list, [&](auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        list.push_back(from_entry<T>(added.entry));
    });
}

void undo_area(Level& level, const AreaEdit& edit) {
    for (auto it = edit.added.rbegin(); it != edit.added.rend(); ++it)
        with_list(level, it->list, [](auto& list) { list.pop_back(); });
    undo_removals(level, edit.removed);
    put_tiles_before(level.tiles, edit.tiles);
}

void redo_area(Level& level, const AreaEdit& edit) {
    put_tiles_after(level.tiles, edit.tiles);
    redo_removals(level, edit.removed);
    for (const EntryAdded& added : edit.added)
        append_entry(level, added);
}

struct Undo {
    EditorState& state;
    void operator()(const PaintStroke& stroke) const {
        for (auto it = stroke.cells.rbegin(); it != stroke.cells.rend(); ++it)
            state.level.tiles[it->cell.row][it->cell.col] = it->before;
    }
    void operator()(const LineEdit& edit) const { undo_line(state, edit); }
    void operator()(const EntryAdded& added) const {
        with_list(state.level, added.list, [](auto& list) { list.pop_back(); });
    }
    void operator()(const StartMoved& moved) const { state.level.start = moved.before; }
    void operator()(const EntriesRemoved& removal) const {
        undo_removals(state.level, removal.removed);
    }
    void operator()(const AreaEdit& edit) const { undo_area(state.level, edit); }
    void operator()(const PropertyEdit& edit) const { undo_property_edit(state.level, edit); }
};

struct Redo {
    EditorState& state;
    void operator()(const PaintStroke& stroke) const {
        for (const PaintedCell& painted : stroke.cells)
            state.level.tiles[painted.cell.row][painted.cell.col] = painted.after;
    }
    void operator()(const LineEdit& edit) const { apply_line_op(state, edit.op, edit.index); }
    void operator()(const EntryAdded& added) const { append_entry(state.level, added); }
    void operator()(const StartMoved& moved) const { state.level.start = moved.after; }
    void operator()(const EntriesRemoved& removal) const { remove_entries_at(state, removal.cell); }
    void operator()(const AreaEdit& edit) const { redo_area(state.level, edit); }
    void operator()(const PropertyEdit& edit) const { redo_property_edit(state.level, edit); }
};

CellRect one_cell(GridPos cell) {
    return {cell.row, size_t(cell.row) + 1, cell.col, size_t(cell.col) + 1};
}

struct ChangedCells {
    const EditorState& state;
    std::vector<CellRect> operator()(const PaintStroke& stroke) const {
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
    // The line at the operation's index, across the grid as it now is.
    std::vector<CellRect> operator()(const LineEdit& edit) const {
        const size_t index = edit.index;
        const bool row = edit.op == LineOp::duplicate_row || edit.op == LineOp::delete_row;
        if (row) {
            const size_t last = grid_height(state) - 1;
            return {{std::min(index, last), std::min(index, last) + 1, 0, grid_width(state)}};
        }
        const size_t last = grid_width(state) - 1;
        return {{0, grid_height(state), std::min(index, last), std::min(index, last) + 1}};
    }
    std::vector<CellRect> operator()(const EntryAdded& added) const {
        return {one_cell(added.entry.pos)};
    }
    std::vector<CellRect> operator()(const StartMoved& moved) const {
        return {one_cell(moved.before), one_cell(moved.after)};
    }
    std::vector<CellRect> operator()(const EntriesRemoved& removal) const {
        return {one_cell(removal.cell)};
    }
    // Each run of changed tiles, and the cell of each entry taken or added.
    std::vector<CellRect> operator()(const AreaEdit& edit) const {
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
    std::vector<CellRect> operator()(const PropertyEdit& edit) const {
        std::vector<CellRect> rects;
        for (GridPos cell : property_edit_cells(edit))
            rects.push_back(one_cell(cell));
        return rects;
    }
};

}  // namespace

void apply_line_op(EditorState& state, LineOp op, uint16_t index) {
    switch (op) {
        case LineOp::duplicate_column:
            return duplicate_column(state, index);
        case LineOp::delete_column:
            return delete_column(state, index);
        case LineOp::duplicate_row:
            return duplicate_row(state, index);
        case LineOp::delete_row:
            return delete_row(state, index);
    }
}

size_t step_bytes(const EditStep& step) {
    return sizeof(EditStep) + std::visit(StepBytes{}, step);
}

void undo_step(EditorState& state, const EditStep& step) {
    std::visit(Undo{state}, step);
}

void redo_step(EditorState& state, const EditStep& step) {
    std::visit(Redo{state}, step);
}

std::vector<CellRect> changed_cells(const EditorState& state, const EditStep& step) {
    return std::visit(ChangedCells{state}, step);
}
