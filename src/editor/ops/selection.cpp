/*
 * Applies edits to a rectangle or a joined patch of cells straight to the level, and keeps what
 * undoing them takes. Each edit gathers its tile changes, the entries it took off the cells and
 * the entries it put there in one AreaEdit while the level is being changed, then hands that to
 * record, which pushes a single step. Rectangles are half-open, so the end row and column lie just
 * past the last cell. A paste also moves the selection onto the cells it covered.
 */
#include "editor/ops/selection.h"

#include <algorithm>
#include <utility>

#include "editor/ops/edit_history.h"
#include "editor/ops/editor_state.h"
#include "editor/ops/flood_fill.h"
#include "editor/ops/placement.h"

namespace {

// Every tile of `cells` set to kind_at(row, col), recording those that change.
template <typename KindAt>
TileChanges change_tiles(EditorState& state, const CellRect& cells, KindAt kind_at) {
    // `cells` must lie in the grid, as nothing is clamped here. Going along each row from left to
    // right lets neighbouring changes join into one run, and a cell that already has its kind
    // splits it: with columns 2 to 5 to fill and 3 already right, the runs are column 2 alone and
    // columns 4 to 5.
    TileChanges changes;
    for (size_t row = cells.row_begin; row < cells.row_end; ++row) {
        TileRow& tiles = state.level.tiles[row];
        for (size_t col = cells.col_begin; col < cells.col_end; ++col) {
            const TileKind after = kind_at(row, col);
            if (tiles[col] == after) continue;
            add_tile_change(changes, {uint16_t(row), uint16_t(col)}, tiles[col], after);
            tiles[col] = after;
        }
    }
    // Only after the last cell: compacting may leave one kind standing for all, and kinds appended
    // after that would no longer match the cells.
    compact_tile_changes(changes);
    return changes;
}

// The step stays in the history, so spare room in its vectors would be held for as long as the
// step is.
void record(EditorState& state, AreaEdit edit) {
    if (edit.tiles.runs.empty() && edit.removed.empty() && edit.added.empty()) return;
    edit.removed.shrink_to_fit();
    edit.added.shrink_to_fit();
    push_step(state.history, std::move(edit));
}

GridPos& position_of(GridPos& pos) {
    return pos;
}
GridPos& position_of(EnemySpawn& spawn) {
    return spawn.pos;
}
// A finish cell or carrot has no enemy kind; the crawler only fills the field, and the entry's
// EntryList tells which list it belongs to.
EnemySpawn as_entry(GridPos pos) {
    return {pos, EnemyKind::crawler};
}
EnemySpawn as_entry(const EnemySpawn& spawn) {
    return spawn;
}

// The piece's entries that land in `area` when its top-left cell is at `at`, appended.
template <typename T>
void append_in_area(std::vector<T>& list, EntryList which, const std::vector<T>& from, GridPos at,
                    const CellRect& area, std::vector<EntryAdded>& added) {
    // Each entry is a copy, so the piece keeps its relative positions and can be pasted again.
    // With `at` at (5, 8), an entry at (1, 2) lands on (6, 10). The sums are compared as size_t
    // before they are narrowed, since a sum past 65535 would wrap round to a small row or column.
    for (T entry : from) {
        GridPos& pos = position_of(entry);
        const size_t row = size_t(at.row) + pos.row;
        const size_t col = size_t(at.col) + pos.col;
        if (row >= area.row_end || col >= area.col_end) continue;
        pos = {uint16_t(row), uint16_t(col)};
        list.push_back(entry);
        added.push_back({which, as_entry(entry)});
    }
}

}  // namespace

std::optional<CellRect> selected_cells(const EditorState& state) {
    const Selection& selection = state.selection;
    if (!selection.active) return std::nullopt;
    // The drag may run in any direction, so the smaller coordinate begins the range. Anchor row 7
    // and corner row 3 in a grid of 6 rows give rows 3 up to but not including 6; in a grid of 3
    // rows nothing is left.
    const size_t row_begin = std::min(selection.anchor.row, selection.corner.row);
    const size_t col_begin = std::min(selection.anchor.col, selection.corner.col);
    const size_t row_end = std::min<size_t>(
        std::max(selection.anchor.row, selection.corner.row) + 1u, grid_height(state));
    const size_t col_end = std::min<size_t>(
        std::max(selection.anchor.col, selection.corner.col) + 1u, grid_width(state));
    if (row_begin >= row_end || col_begin >= col_end) return std::nullopt;
    return CellRect{row_begin, row_end, col_begin, col_end};
}

// `cells` must hold at least one cell: the corner is the last cell inside, one less than each end.
void select_cells(Selection& selection, const CellRect& cells) {
    selection.active = true;
    selection.anchor = {uint16_t(cells.row_begin), uint16_t(cells.col_begin)};
    selection.corner = {uint16_t(cells.row_end - 1), uint16_t(cells.col_end - 1)};
}

void clear_cells_recorded(EditorState& state, const CellRect& cells) {
    AreaEdit edit;
    edit.tiles = change_tiles(state, cells, [](size_t, size_t) { return TileKind::air; });
    edit.removed = remove_entries_in(state.level, cells);
    record(state, std::move(edit));
}

void fill_cells_recorded(EditorState& state, const CellRect& cells) {
    const TileKind brush = state.brush;
    AreaEdit edit;
    edit.tiles = change_tiles(state, cells, [brush](size_t, size_t) { return brush; });
    record(state, std::move(edit));
}

void flood_fill_recorded(EditorState& state, GridPos cell) {
    // Read before the fill, because the runs name the cells but not the kind they had. Joined
    // cells all share that kind, so one entry in each list is enough. When the fill returns no
    // runs, record drops the edit although both kinds are set.
    const TileKind before = state.level.tiles[cell.row][cell.col];
    AreaEdit edit;
    edit.tiles.runs = flood_fill(state.level.tiles, cell, state.brush);
    edit.tiles.before = {before};
    edit.tiles.after = {state.brush};
    record(state, std::move(edit));
}

void paste_recorded(EditorState& state, const Piece& piece, GridPos at) {
    // Cut at the grid's edges: a piece 4 wide pasted at column 8 of a grid 10 wide covers columns
    // 8 and 9.
    const CellRect area{at.row, std::min(at.row + piece_height(piece), grid_height(state)), at.col,
                        std::min(at.col + piece_width(piece), grid_width(state))};
    AreaEdit edit;
    edit.tiles = change_tiles(state, area, [&](size_t row, size_t col) {
        return piece.tiles[row - at.row][col - at.col];
    });
    // Before the piece's entries are appended, or they would be removed along with the old ones.
    edit.removed = remove_entries_in(state.level, area);
    Level& level = state.level;
    append_in_area(level.finish, EntryList::finish, piece.finish, at, area, edit.added);
    append_in_area(level.carrots, EntryList::carrots, piece.carrots, at, area, edit.added);
    append_in_area(level.enemies, EntryList::enemies, piece.enemies, at, area, edit.added);
    select_cells(state.selection, area);
    record(state, std::move(edit));
}
