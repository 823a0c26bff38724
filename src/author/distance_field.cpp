/*
 * Runs a breadth-first search outward from all the targets at once, so the first time a cell is
 * reached gives its fewest steps. begin_distance_search seeds the queue, advance_distance_search
 * spreads from it in slices of any size, and distance_field does both in one go. steps_at and
 * field_pixels then read the field for points in the world.
 */
#include "author/distance_field.h"

#include <cmath>
#include <limits>
#include <utility>

#include "sim/grid.h"
#include "sim/tile_shape.h"

DistanceSearch begin_distance_search(TileGrid tiles, std::span<const CellRef> targets,
                                     CellSteps steps) {
    DistanceSearch search;
    search.steps = steps;
    DistanceField& field = search.field;
    field.rows = uint32_t(grid_rows(tiles));
    field.cols = uint32_t(grid_cols(tiles));
    field.steps.assign(size_t(field.rows) * field.cols, DistanceField::UNREACHED);
    for (const CellRef& t : targets) {
        if (t.row >= field.rows || t.col >= field.cols) continue;
        const uint32_t at = t.row * field.cols + t.col;
        // A target listed twice is already at 0 and must not be queued again.
        if (field.steps[at] == 0) continue;
        field.steps[at] = 0;
        search.queue.push_back(at);
    }
    return search;
}

bool advance_distance_search(DistanceSearch& search, TileGrid tiles, size_t cells) {
    DistanceField& field = search.field;
    std::deque<uint32_t>& queue = search.queue;
    for (; cells > 0 && !queue.empty(); --cells) {
        const uint32_t at = queue.front();
        queue.pop_front();
        const uint32_t row = at / field.cols, col = at % field.cols;
        const uint32_t next = field.steps[at] + 1;
        const auto visit = [&](uint32_t r, uint32_t c) {
            if (r >= field.rows || c >= field.cols) return;
            uint32_t& steps = field.steps[r * field.cols + c];
            // A cell is set once and queued once, which is what ends the search. Solid cells stop
            // the spread, but a target inside one was seeded without this test and still reaches
            // its neighbours.
            if (steps != DistanceField::UNREACHED || is_solid(tile_at(tiles, r, c))) return;
            steps = next;
            queue.push_back(r * field.cols + c);
        };
        visit(row - 1, col);  // wraps to a huge row at the top: left out
        visit(row + 1, col);
        // Column 0 wraps to a huge column in the same way, and visit drops it.
        visit(row, col - 1);
        visit(row, col + 1);
        if (search.steps == CellSteps::eight) {
            // A diagonal step tests only the cell it lands on, so it passes between two solid
            // cells that touch at a corner.
            visit(row - 1, col - 1);
            visit(row - 1, col + 1);
            visit(row + 1, col - 1);
            visit(row + 1, col + 1);
        }
    }
    return queue.empty();
}

DistanceField distance_field(TileGrid tiles, std::span<const CellRef> targets, CellSteps steps) {
    DistanceSearch search = begin_distance_search(tiles, targets, steps);
    advance_distance_search(search, tiles, WHOLE_SEARCH);
    // A member is not moved on return by itself; without std::move the whole field would be
    // copied.
    return std::move(search.field);
}

uint32_t steps_at(const DistanceField& field, Vec2 point) {
    // Put as a negated test so that NaN is refused too. Without it, a point just left of the grid
    // would be cut off to column 0.
    if (!(point.x >= 0 && point.y >= 0)) return DistanceField::UNREACHED;
    const auto row = uint64_t(point.y / TILE_SIZE), col = uint64_t(point.x / TILE_SIZE);
    if (row >= field.rows || col >= field.cols) return DistanceField::UNREACHED;
    return field.steps[row * field.cols + col];
}

float field_pixels(const DistanceField& field, Vec2 point) {
    float best = std::numeric_limits<float>::infinity();
    const float row = std::floor(point.y / TILE_SIZE), col = std::floor(point.x / TILE_SIZE);
    for (float r = row - 1; r <= row + 1; ++r) {
        for (float c = col - 1; c <= col + 1; ++c) {
            const Vec2 middle{c * TILE_SIZE + TILE_SIZE / 2.f, r * TILE_SIZE + TILE_SIZE / 2.f};
            // Middles of cells beyond the grid's edge come back as UNREACHED, so the loops need no
            // bounds of their own.
            const uint32_t steps = steps_at(field, middle);
            if (steps == DistanceField::UNREACHED) continue;
            const float d =
                float(steps) * TILE_SIZE + std::hypot(point.x - middle.x, point.y - middle.y);
            if (d < best) best = d;
        }
    }
    return best;
}
