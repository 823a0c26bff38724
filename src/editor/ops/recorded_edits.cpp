/*
 * Makes the editor's grid and entry edits and records them for undo. Additions and moves of the
 * start are built as a step first and carried out by that step's redo. Painting, line operations
 * and removals change the level directly, and record the tiles, positions or entries that an undo
 * needs to bring back.
 */
#include "editor/ops/recorded_edits.h"

#include <utility>
#include <vector>

#include "editor/ops/edit_history.h"
#include "editor/ops/moving_positions.h"
#include "editor/ops/placement.h"

namespace {

// `col` must lie inside the grid; line_op_recorded checks it before calling.
std::vector<TileKind> column_tiles(const EditorState& state, uint16_t col) {
    std::vector<TileKind> tiles;
    tiles.reserve(grid_height(state));
    for (const TileRow& row : state.level.tiles)
        tiles.push_back(row[col]);
    return tiles;
}

// An edit that is its step's redo: made by redoing the step, which is then recorded.
void made_by_redo(EditorState& state, EditStep step) {
    // The redo comes first because the push moves the step away. Making the edit this way means
    // that a later redo repeats the very same operation.
    redo_step(state.level, step);
    push_step(state.history, std::move(step));
}

}  // namespace

void paint_recorded(EditorState& state, GridPos cell) {
    const TileKind before = state.level.tiles[cell.row][cell.col];
    // A held button can come back to a cell it has painted; the tile then equals the brush and the
    // stroke gets no second entry.
    if (before == state.brush) return;
    paint_cell(state.level, cell, state.brush);
    add_to_stroke(state.history, {cell, before, state.brush});
}

void line_op_recorded(EditorState& state, LineOp op, uint16_t index) {
    const size_t height = grid_height(state);
    const size_t width = grid_width(state);
    LineEdit edit{op, index, {}, {}};
    // A line about to be deleted keeps its tiles for the undo.
    if (op == LineOp::delete_row && index < height && height > 1) {
        edit.removed = state.level.tiles[index];
    } else if (op == LineOp::delete_column && index < width && width > 1) {
        edit.removed = column_tiles(state, index);
    }
    // The lists from before and after are compared slot by slot, so they must name the same things
    // in the same order.
    const std::vector<GridPos> before = moving_positions(state.level);
    apply_line_op(state.level, op, index);
    // An operation that was carried out changes the height or the width, so an unchanged size
    // means there is nothing to record.
    if (grid_height(state) == height && grid_width(state) == width) return;
    const std::vector<GridPos> after = moving_positions(state.level);
    for (size_t slot = 0; slot < before.size(); ++slot) {
        // Only the slots that moved are kept, each with its old position, which is what an undo
        // has to put back.
        if (before[slot] != after[slot]) edit.moved.push_back({uint32_t(slot), before[slot]});
    }
    edit.moved.shrink_to_fit();
    push_step(state.history, std::move(edit));
}

void add_enemy_recorded(EditorState& state, GridPos cell, EnemyKind kind) {
    made_by_redo(state, EntryAdded{EntryList::enemies, {cell, kind}});
}

void add_finish_cell_recorded(EditorState& state, GridPos cell) {
    // EntryAdded takes a kind for any list; here and for carrots it is a fixed filler.
    made_by_redo(state, EntryAdded{EntryList::finish, {cell, EnemyKind::crawler}});
}

void add_carrot_recorded(EditorState& state, GridPos cell) {
    made_by_redo(state, EntryAdded{EntryList::carrots, {cell, EnemyKind::crawler}});
}

void move_start_recorded(EditorState& state, GridPos cell) {
    const GridPos before = state.level.start;
    if (before == cell) return;
    made_by_redo(state, StartMoved{before, cell});
}

void remove_entries_recorded(EditorState& state, GridPos cell) {
    // The removal itself tells which entries stood on the cell, so it runs before the step is
    // built.
    std::vector<RemovedEntry> removed = remove_entries_at(state.level, cell);
    if (removed.empty()) return;
    push_step(state.history, EntriesRemoved{cell, std::move(removed)});
}
