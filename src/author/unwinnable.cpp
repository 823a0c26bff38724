#include "author/unwinnable.h"

#include <cmath>
#include <cstdint>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "author/distance_field.h"
#include "author/level_lint.h"
#include "sim/box.h"
#include "sim/combat.h"
#include "sim/grid.h"
#include "sim/play_state.h"
#include "sim/player.h"
#include "sim/tile_shape.h"

namespace {

using Reason = std::optional<std::string>;

bool reached(const DistanceField& field, int64_t row, int64_t col) {
    if (row < 0 || col < 0 || row >= int64_t(field.rows) || col >= int64_t(field.cols))
        return false;
    return field.steps[size_t(row) * field.cols + size_t(col)] != DistanceField::UNREACHED;
}

// The fastest fall within `height` pixels, from rest at the top: every upward speed the
// game sets is a multiple of GRAVITY, so a rise ends at rest and the fall after it is no
// faster. The last frame counted may already go past `height`.
float fastest_fall(float height) {
    float speed = 0;
    for (float fallen = 0; fallen <= height; fallen += speed)
        speed += GRAVITY;
    return speed;
}

// Whether everything inside the cells of `field` stays inside them: it moves through the
// grid in steps shorter than a cell, so the grid sees every block in its way. Only a long
// fall can go faster, and the cells' height bounds how long a fall is.
bool confined(const DistanceField& field) {
    int64_t top = -1, bottom = -1;
    for (uint32_t row = 0; row < field.rows; ++row) {
        for (uint32_t col = 0; col < field.cols; ++col) {
            if (!reached(field, row, col)) continue;
            if (top < 0) top = row;
            bottom = row;
            break;
        }
    }
    return top >= 0 && fastest_fall(float(bottom - top + 1) * TILE_SIZE) < TILE_SIZE;
}

// Whether a body in the cells of `field` can stand on a slope of the top row, whose high
// end lifts it clear of the grid: there the row outside the grid is never in its way, so it
// walks along the top row's upper edge and drops into any of its open cells.
bool reaches_over_the_top(TileGrid tiles, const DistanceField& field) {
    for (uint32_t col = 0; col < field.cols; ++col) {
        const TileShape shape = tile_shape(tile_at(tiles, 0, col));
        if ((shape == TileShape::bottom_left || shape == TileShape::bottom_right) &&
            reached(field, 0, col))
            return true;
    }
    return false;
}

// The cells a body can be in when the cells of `field`, searched from `from`, let it over
// the top: those and the top row's open cells. None when they do not.
std::optional<DistanceField> over_the_top(TileGrid tiles, const DistanceField& field,
                                          CellRef from) {
    if (!reaches_over_the_top(tiles, field)) return std::nullopt;
    std::vector<CellRef> cells{from};
    for (uint32_t col = 0; col < field.cols; ++col)
        if (!is_solid(tile_at(tiles, 0, col))) cells.push_back({0, col});
    return distance_field(tiles, cells);
}

// The cells [first, last] a box overlaps strictly along one axis, at `at` with `size`.
struct CellRange {
    int64_t first = 0;
    int64_t last = -1;
};

CellRange cells_under(float at, float size) {
    return {int64_t(std::floor(at / TILE_SIZE)), int64_t(std::ceil((at + size) / TILE_SIZE)) - 1};
}

// Whether `box` overlaps a cell of `field`.
bool box_meets(const DistanceField& field, const Box& box) {
    const CellRange rows = cells_under(box.y, box.h), cols = cells_under(box.x, box.w);
    for (int64_t r = rows.first; r <= rows.last; ++r)
        for (int64_t c = cols.first; c <= cols.last; ++c)
            if (reached(field, r, c)) return true;
    return false;
}

// Whether the kitty's claws can reach cell (row, col) from the cells of `from_start`. The
// claws are a cell-sized box beside the player's at its height, so the cells they touch are
// the player's own and those beside them in the same rows.
bool in_claws_reach(const DistanceField& from_start, int64_t row, int64_t col) {
    return reached(from_start, row, col - 1) || reached(from_start, row, col) ||
           reached(from_start, row, col + 1);
}

bool box_in_claws_reach(const DistanceField& from_start, const Box& box) {
    const CellRange rows = cells_under(box.y, box.h), cols = cells_under(box.x, box.w);
    for (int64_t r = rows.first; r <= rows.last; ++r)
        for (int64_t c = cols.first; c <= cols.last; ++c)
            if (in_claws_reach(from_start, r, c)) return true;
    return false;
}

std::string where(GridPos cell) {
    return "row " + std::to_string(cell.row) + ", col " + std::to_string(cell.col);
}

std::string named(const EnemySpawn& enemy) {
    return std::string("the ") + enemy_keyword(enemy.type) + " at " + where(enemy.pos);
}

enum class Meeting : uint8_t { possible, never, unknown };

// Whether the player can ever come close enough to `enemy` to destroy it: the nibly's box
// touching its box, or the kitty's claws reaching it.
Meeting meeting(const Level& level, const DistanceField& from_start, const EnemySpawn& enemy) {
    const bool kitty = level.player_type == PlayerKind::kitty;
    const Vec2 size = enemy_size(enemy.type);
    switch (enemy.type) {
        case EnemyKind::turret:
        case EnemyKind::boss: {  // they never move
            const Vec2 at = cell_corner(enemy.pos);
            const Box box{at.x, at.y, size.x, size.y};
            const bool meets =
                kitty ? box_in_claws_reach(from_start, box) : box_meets(from_start, box);
            return meets ? Meeting::possible : Meeting::never;
        }
        case EnemyKind::flyer:
        case EnemyKind::armored_flyer:
        case EnemyKind::aggressive_flyer:
            // Wider than a cell: the grid checks only the two columns under its left part,
            // so its right part can go into walls, and from there anywhere.
            return Meeting::unknown;
        default:
            break;
    }
    // Walkers and hoppers: a cell-sized box moving through the grid as the player's does,
    // so it stays in the cells searched from its spawn cell. Unless some of those are the
    // player's, not even the claws reach it: a cell beside the player's in its rows that is
    // open is one the player can be in too.
    if (enemy.pos.row >= grid_rows(level.tiles) || enemy.pos.col >= grid_cols(level.tiles) ||
        is_solid(tile_at(level.tiles, enemy.pos.row, enemy.pos.col)))
        return Meeting::unknown;
    const CellRef spawn{enemy.pos.row, enemy.pos.col};
    DistanceField from_enemy = distance_field(level.tiles, std::span(&spawn, 1));
    if (std::optional<DistanceField> wider = over_the_top(level.tiles, from_enemy, spawn))
        from_enemy = std::move(*wider);
    if (!confined(from_enemy)) return Meeting::unknown;
    for (uint32_t r = 0; r < from_enemy.rows; ++r)
        for (uint32_t c = 0; c < from_enemy.cols; ++c)
            if (reached(from_enemy, r, c) && reached(from_start, r, c)) return Meeting::possible;
    return Meeting::never;
}

// A level won only by clearing every enemy: won once the enemies the level starts with are
// gone, even before the timed spawns come, so only those can make it unwinnable, and any
// one of them that can never be destroyed does.
Reason clearing_reason(const Level& level, const DistanceField& from_start) {
    for (const EnemySpawn& enemy : level.enemies) {
        if (level.player_type == PlayerKind::nibly && !stomp_destroys(enemy.type)) {
            return "every enemy must be cleared, but the nibly cannot destroy " + named(enemy);
        }
    }
    for (const EnemySpawn& enemy : level.enemies) {
        switch (meeting(level, from_start, enemy)) {
            case Meeting::possible:
            case Meeting::unknown:
                break;
            case Meeting::never:
                return level.player_type == PlayerKind::kitty
                           ? "every enemy must be cleared, but the kitty's claws can never "
                             "reach " +
                                 named(enemy)
                           : "every enemy must be cleared, but no open way leads from the "
                             "start to " +
                                 named(enemy);
        }
    }
    return std::nullopt;
}

Reason finish_reason(const Level& level, const DistanceField& from_start) {
    for (const GridPos& cell : level.finish) {
        const Vec2 at = cell_corner(cell);
        if (box_meets(from_start, {at.x, at.y, TILE_SIZE, TILE_SIZE})) return std::nullopt;
    }
    return "no open way leads from the start to a finish cell, and there is no countdown";
}

// What can be told without a search: a countdown is won by surviving it, which no search
// through cells can rule out; a level with no finish, no countdown and no enemy is won at
// once; past the largest playable grid, pixel positions wrap round and anything can happen.
bool worth_a_search(const Level& level) {
    const size_t rows = grid_rows(level.tiles), cols = grid_cols(level.tiles);
    return !level.timer && !(level.finish.empty() && level.enemies.empty()) && rows > 0 &&
           cols > 0 && rows <= LARGEST_PLAYABLE_GRID && cols <= LARGEST_PLAYABLE_GRID;
}

}  // namespace

Result<std::optional<std::string>> unwinnable_reason(const Level& level,
                                                     const LintSearch& search) try {
    if (!worth_a_search(level)) return std::nullopt;
    // A start inside a solid cell or off the grid leaves the player where the grid cannot
    // hold it; a search not ended, or made on another grid, says nothing of this one.
    if (!search.from_start || !search.from_start->queue.empty()) return std::nullopt;
    const DistanceField& searched = search.from_start->field;
    if (searched.rows != grid_rows(level.tiles) || searched.cols != grid_cols(level.tiles))
        return std::nullopt;
    const std::optional<DistanceField> wider =
        over_the_top(level.tiles, searched, {level.start.row, level.start.col});
    const DistanceField& from_start = wider ? *wider : searched;
    if (!confined(from_start)) return std::nullopt;
    return level.finish.empty() ? clearing_reason(level, from_start)
                                : finish_reason(level, from_start);
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}

Result<std::optional<std::string>> unwinnable_reason(const Level& level) {
    if (!worth_a_search(level)) return std::nullopt;
    Result<LintSearch> search = begin_lint(level);
    if (!search) return std::unexpected(search.error());
    const Result<bool> ended = advance_lint(*search, level, WHOLE_SEARCH);
    if (!ended) return std::unexpected(ended.error());
    return unwinnable_reason(level, *search);
}
