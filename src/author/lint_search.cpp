/*
 * Runs the distance search from the level's start in slices and turns running out of memory into
 * an Error. When the start is outside the grid or in a solid cell there is no search, and
 * advance_lint reports the end at once.
 */
#include "author/lint_search.h"

#include <new>
#include <span>

#include "sim/grid.h"
#include "sim/tile_shape.h"

Result<LintSearch> begin_lint(const Level& level) try {
    LintSearch search;
    // The search needs the start on an open cell of the grid.
    const GridPos start = level.start;
    if (!outside_grid(level.tiles, start) &&
        !is_solid(tile_at(level.tiles, start.row, start.col))) {
        // The span points at a local, which is enough because begin_distance_search reads the
        // targets and keeps no reference to them.
        const CellRef cell{start.row, start.col};
        // Takes the default four-way steps, so no path slips between solid cells that touch at a
        // corner.
        search.from_start = begin_distance_search(level.tiles, std::span(&cell, 1));
    }
    return search;
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}

Result<bool> advance_lint(LintSearch& search, const Level& level, size_t cells) try {
    return !search.from_start || advance_distance_search(*search.from_start, level.tiles, cells);
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}

Result<LintSearch> whole_lint_search(const Level& level) {
    Result<LintSearch> search = begin_lint(level);
    if (!search) return search;
    const Result<bool> ended = advance_lint(*search, level, WHOLE_SEARCH);
    if (!ended) return std::unexpected(ended.error());
    return search;
}
