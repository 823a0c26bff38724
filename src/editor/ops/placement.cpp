#include "editor/ops/placement.h"

#include "sim/growable.h"

namespace {

EnemySpawn as_entry(GridPos pos) {
    return {pos, EnemyKind::crawler};
}
EnemySpawn as_entry(const EnemySpawn& enemy) {
    return enemy;
}

// Every entry whose cell `takes` removed by swap removal: the entry moved into the freed
// slot is examined there next. Each removal is appended to `removed`.
template <typename T, typename Takes>
void swap_remove_all(std::vector<T>& list, EntryList which, Takes takes,
                     std::vector<RemovedEntry>& removed) {
    size_t i = 0;
    while (i < list.size()) {
        const EnemySpawn entry = as_entry(list[i]);
        if (takes(entry.pos)) {
            removed.push_back({which, uint32_t(i), entry});
            swap_remove(list, i);
        } else {
            ++i;
        }
    }
}

// Carrots, then enemies, then finish cells, as Backspace has always removed them.
template <typename Takes>
std::vector<RemovedEntry> remove_entries_where(Level& level, Takes takes) {
    std::vector<RemovedEntry> removed;
    swap_remove_all(level.carrots, EntryList::carrots, takes, removed);
    swap_remove_all(level.enemies, EntryList::enemies, takes, removed);
    swap_remove_all(level.finish, EntryList::finish, takes, removed);
    return removed;
}

}  // namespace

void paint_cell(Level& level, GridPos cell, TileKind brush) {
    level.tiles[cell.row][cell.col] = brush;
}

void add_enemy(Level& level, GridPos cell, EnemyKind kind) {
    level.enemies.push_back({cell, kind});
}

void add_finish_cell(Level& level, GridPos cell) {
    level.finish.push_back(cell);
}

void add_carrot(Level& level, GridPos cell) {
    level.carrots.push_back(cell);
}

void move_start(Level& level, GridPos cell) {
    level.start = cell;
}

std::vector<RemovedEntry> remove_entries_at(Level& level, GridPos cell) {
    return remove_entries_where(level, [cell](GridPos pos) { return pos == cell; });
}

std::vector<RemovedEntry> remove_entries_in(Level& level, const CellRect& cells) {
    return remove_entries_where(level, [&cells](GridPos pos) { return cell_in(cells, pos); });
}
