#pragma once
// Distances through the open cells of a level: how many cell steps (up, down, left or right)
// lie between a cell and the nearest of some target cells, passing only cells that are not
// solid blocks. Gravity is ignored, so this is a guide, not a promise of reachability.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <span>
#include <vector>

#include "sim/grid.h"

struct CellRef {
    uint32_t row = 0;
    uint32_t col = 0;
};

struct DistanceField {
    static constexpr uint32_t UNREACHED = UINT32_MAX;
    uint32_t rows = 0;
    uint32_t cols = 0;
    std::vector<uint32_t> steps;  // row-major; UNREACHED where no open path leads
};

// Which cells one step reaches: the four beside a cell, or the eight round it (corner to
// corner too).
enum class CellSteps : uint8_t { four, eight };

// Steps from every cell to the nearest target. Targets outside the grid are left out;
// a target inside a solid cell still counts, so a buried enemy has its neighbours at 1.
DistanceField distance_field(TileGrid tiles, std::span<const CellRef> targets,
                             CellSteps steps = CellSteps::four);

// The same search taken in steps, for callers that cannot wait for a whole grid at once:
// each step visits a bounded number of cells, and the field is complete once the queue is
// empty. The grid must not change between steps.
struct DistanceSearch {
    DistanceField field;         // final where the cell has been reached already
    std::deque<uint32_t> queue;  // cells whose neighbours are still to be looked at
    CellSteps steps = CellSteps::four;
};

constexpr size_t WHOLE_SEARCH = std::numeric_limits<size_t>::max();

DistanceSearch begin_distance_search(TileGrid tiles, std::span<const CellRef> targets,
                                     CellSteps steps = CellSteps::four);

// Takes up to `cells` cells off the queue; true when the search has ended.
bool advance_distance_search(DistanceSearch& search, TileGrid tiles, size_t cells);

// The steps at the cell holding a world point; UNREACHED outside the grid.
uint32_t steps_at(const DistanceField& field, Vec2 point);

// A smooth estimate in pixels from a world point to the nearest target: the best of the
// nearby cells' steps times the cell size plus the straight distance to that cell's middle.
// Infinity when no open path leads there.
float field_pixels(const DistanceField& field, Vec2 point);
