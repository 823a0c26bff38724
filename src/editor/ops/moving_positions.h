#pragma once
// The positions that follow the cells when a row or column is duplicated or deleted, in the
// one order the editor counts them by: the start, the finish cells, the carrots, then the
// enemies, each list in its own order. A MovedPosition's slot is an index in this order.

#include <vector>

#include "level/level.h"

// Calls `visit` on each moving position in order. `LevelRef` is Level or const Level.
template <typename LevelRef, typename Visit>
void for_each_moving_position(LevelRef& level, Visit visit) {
    visit(level.start);
    for (auto& pos : level.finish)
        visit(pos);
    for (auto& pos : level.carrots)
        visit(pos);
    for (auto& enemy : level.enemies)
        visit(enemy.pos);
}

inline size_t moving_position_count(const Level& level) {
    return 1 + level.finish.size() + level.carrots.size() + level.enemies.size();
}

// A copy of every moving position, indexed by slot.
inline std::vector<GridPos> moving_positions(const Level& level) {
    std::vector<GridPos> positions;
    positions.reserve(moving_position_count(level));
    for_each_moving_position(level, [&](const GridPos& pos) { positions.push_back(pos); });
    return positions;
}

// Where each moving position lives in `level`, indexed by slot; valid until a list changes.
inline std::vector<GridPos*> moving_position_slots(Level& level) {
    std::vector<GridPos*> slots;
    slots.reserve(moving_position_count(level));
    for_each_moving_position(level, [&](GridPos& pos) { slots.push_back(&pos); });
    return slots;
}
