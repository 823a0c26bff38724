#pragma once
// The tree kinds, each beside the dirt kind whose picture it shows.

#include <utility>

#include "level/level.h"

inline constexpr std::pair<TileKind, TileKind> TREE_AND_ITS_DIRT[] = {
    {TileKind::tree, TileKind::dirt},
    {TileKind::tree_bottom_left, TileKind::dirt_bottom_left},
    {TileKind::tree_bottom_right, TileKind::dirt_bottom_right},
    {TileKind::tree_top_left, TileKind::dirt_top_left},
    {TileKind::tree_top_right, TileKind::dirt_top_right},
};
