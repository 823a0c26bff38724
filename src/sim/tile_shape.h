#pragma once
// How each tile kind takes part in collision. Inline: the grid queries ask for every cell
// they look at.

#include <array>

#include "level/kind_table.h"
#include "level/level.h"

// The filled part of a cell. The corner shapes name the filled half: bottom_left is a
// slope falling from the top-left corner to the bottom-right one, bottom_right a slope
// rising from bottom-left to top-right, the top shapes are slanted ceilings.
enum class TileShape : uint8_t { empty, block, bottom_left, bottom_right, top_left, top_right };

struct TileKindTraits {
    TileKind kind;  // the row's own kind, checked against its place below
    TileShape shape;
    bool hazard;  // hurts a player standing on it
};

// One row per tile kind, in the order of TileKind. Air and the decorations are empty.
inline constexpr auto TILE_KINDS = std::to_array<TileKindTraits>({
    {TileKind::air, TileShape::empty, false},
    {TileKind::grass, TileShape::block, false},
    {TileKind::grass_bottom_left, TileShape::bottom_left, false},
    {TileKind::grass_bottom_right, TileShape::bottom_right, false},
    {TileKind::grass_top_left, TileShape::top_left, false},
    {TileKind::grass_top_right, TileShape::top_right, false},
    {TileKind::grass_thorn_top, TileShape::block, true},
    {TileKind::dirt, TileShape::block, false},
    {TileKind::dirt_bottom_left, TileShape::bottom_left, false},
    {TileKind::dirt_bottom_right, TileShape::bottom_right, false},
    {TileKind::dirt_top_left, TileShape::top_left, false},
    {TileKind::dirt_top_right, TileShape::top_right, false},
    {TileKind::tree, TileShape::block, false},
    {TileKind::tree_bottom_left, TileShape::bottom_left, false},
    {TileKind::tree_bottom_right, TileShape::bottom_right, false},
    {TileKind::tree_top_left, TileShape::top_left, false},
    {TileKind::tree_top_right, TileShape::top_right, false},
    {TileKind::wood, TileShape::block, false},
    {TileKind::wood_bottom_left, TileShape::bottom_left, false},
    {TileKind::wood_bottom_right, TileShape::bottom_right, false},
    {TileKind::wood_top_left, TileShape::top_left, false},
    {TileKind::wood_top_right, TileShape::top_right, false},
    {TileKind::rock, TileShape::block, false},
    {TileKind::rock_bottom_left, TileShape::bottom_left, false},
    {TileKind::rock_bottom_right, TileShape::bottom_right, false},
    {TileKind::rock_top_left, TileShape::top_left, false},
    {TileKind::rock_top_right, TileShape::top_right, false},
    {TileKind::rock_spike_top, TileShape::block, true},
    {TileKind::nibly_1_left, TileShape::empty, false},
    {TileKind::nibly_1_right, TileShape::empty, false},
    {TileKind::nibly_2_left, TileShape::empty, false},
    {TileKind::nibly_2_right, TileShape::empty, false},
    {TileKind::nibly_3_left, TileShape::empty, false},
    {TileKind::nibly_3_right, TileShape::empty, false},
    {TileKind::usagi, TileShape::empty, false},
    {TileKind::enemy, TileShape::empty, false},
});
static_assert(TILE_KINDS.size() == TILE_KIND_COUNT, "a row per tile kind");
static_assert(rows_in_kind_order(TILE_KINDS), "TILE_KINDS lists the kinds in their order");

inline TileShape tile_shape(TileKind kind) {
    return TILE_KINDS[size_t(kind)].shape;
}

// Thorns and spikes: solid, and they hurt a player standing on them.
inline bool is_hazard(TileKind kind) {
    return TILE_KINDS[size_t(kind)].hazard;
}

// A cell filled whole, so that nothing can be inside it: the full blocks. The slopes and
// slanted ceilings leave half of their cell open.
inline bool is_solid(TileKind kind) {
    return tile_shape(kind) == TileShape::block;
}

// The kitty clings to full blocks only.
inline bool is_climbable(TileKind kind) {
    return is_solid(kind);
}
