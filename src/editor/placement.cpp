/*
 * Changes the level at a single cell: its tile, its entries or the start, without recording a step
 * here. Additions do not look for an entry already on the cell. Removal goes through the carrots,
 * enemies and finish cells in turn and reports each entry with its list and index, while the start
 * stays.
 */
#include "editor/placement.h"

#include "sim/growable.h"

namespace {

EnemySpawn as_entry(GridPos pos) {
    return {pos, EnemyKind::crawler};
}
EnemySpawn as_entry(const EnemySpawn& enemy) {
    return enemy;
}

// Every entry on `cell` removed by swap removal: the entry moved into the freed slot is
// examined there next. Each removal is appended to `removed`.
template <typename T>
void swap_remove_all(std::vector<T>& list, EntryList which, GridPos cell,
                     std::vector<RemovedEntry>& removed) {
    // The index recorded is the one at the moment of removal, so putting entries back has to go in
    // reverse order. With A, B, C and both A and C on the cell, removing A moves C into slot 0,
    // where it is removed next: index 0 is recorded twice and B remains.
    size_t i = 0;
    while (i < list.size()) {
        const EnemySpawn entry = as_entry(list[i]);
        if (entry.pos == cell) {
            removed.push_back({which, uint32_t(i), entry});
            swap_remove(list, i);
        } else {
            ++i;
        }
    }
}

}  // namespace

// The cell must lie in the grid; the indexing is unchecked.
void paint_cell(EditorState& state, GridPos cell) {
    state.level.tiles[cell.row][cell.col] = state.brush;
}

void add_enemy(EditorState& state, GridPos cell, EnemyKind kind) {
    state.level.enemies.push_back({cell, kind});
}

void add_finish_cell(EditorState& state, GridPos cell) {
    state.level.finish.push_back(cell);
}

void add_carrot(EditorState& state, GridPos cell) {
    state.level.carrots.push_back(cell);
}

void move_start(EditorState& state, GridPos cell) {
    state.level.start = cell;
}

std::vector<RemovedEntry> remove_entries_at(EditorState& state, GridPos cell) {
    std::vector<RemovedEntry> removed;
    swap_remove_all(state.level.carrots, EntryList::carrots, cell, removed);
    swap_remove_all(state.level.enemies, EntryList::enemies, cell, removed);
    swap_remove_all(state.level.finish, EntryList::finish, cell, removed);
    return removed;
}
