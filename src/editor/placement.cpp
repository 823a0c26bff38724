#include "editor/placement.h"

#include <vector>

#include "sim/growable.h"

namespace {

// Every matching entry removed by swap removal: the entry moved into the freed slot is
// examined there next.
template <typename T, typename Match>
void swap_remove_all(std::vector<T>& list, Match match) {
    size_t i = 0;
    while (i < list.size()) {
        if (match(list[i])) {
            swap_remove(list, i);
        } else {
            ++i;
        }
    }
}

}  // namespace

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

void remove_entries_at(EditorState& state, GridPos cell) {
    swap_remove_all(state.level.carrots, [cell](const GridPos& pos) { return pos == cell; });
    swap_remove_all(state.level.enemies,
                    [cell](const EnemySpawn& enemy) { return enemy.pos == cell; });
    swap_remove_all(state.level.finish, [cell](const GridPos& pos) { return pos == cell; });
}
