#include "author/unwinnable.h"

#include <cmath>
#include <cstdint>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "author/distance_field.h"
#include "author/lint_search.h"
#include "sim/box.h"
#include "sim/combat.h"
#include "sim/enemy_kinds.h"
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

// Slanted cells push a body out of their filled half by as much as a cell, so next to one a
// body can pass from a cell to one corner to corner with it. And the grid's top and left
// edges hold a body less well than its others: the cells of the top row and the left column
// take in the 36 pixels before them as theirs, so a slanted cell near them can put a body
// wholly outside the grid, where no cell outside holds it, and it moves along that edge to
// any of its open cells. How close to an edge, in cells, a slanted cell lets a body out.
constexpr uint32_t LEAKY_EDGE_CELLS = 3;

bool slanted(TileKind kind) {
    const TileShape shape = tile_shape(kind);
    return shape != TileShape::empty && shape != TileShape::block;
}

// Where the cells of a search touch slanted cells (any of the eight round one of them).
struct Slants {
    bool any = false;
    bool top = false;   // near the top edge: a body gets out there
    bool left = false;  // near the left edge: likewise
    bool operator==(const Slants&) const = default;
};

Slants slants_near(TileGrid tiles, const DistanceField& field) {
    Slants near;
    for (uint32_t row = 0; row < field.rows; ++row) {
        for (uint32_t col = 0; col < field.cols; ++col) {
            if (!reached(field, row, col)) continue;
            for (int64_t r = int64_t(row) - 1; r <= int64_t(row) + 1; ++r) {
                for (int64_t c = int64_t(col) - 1; c <= int64_t(col) + 1; ++c) {
                    if (r < 0 || c < 0 || !slanted(tile_at(tiles, size_t(r), size_t(c)))) continue;
                    near.any = true;
                    near.top = near.top || r < LEAKY_EDGE_CELLS;
                    near.left = near.left || c < LEAKY_EDGE_CELLS;
                }
            }
        }
    }
    return near;
}

// Whether everything inside the cells of `field` stays inside them: it moves through the
// grid in steps shorter than a cell, so the grid sees every block in its way. Only a long
// fall can go faster, and the height it has bounds how long a fall is: that of the cells, a
// row more for a body let out over the top edge, the grid's whole height for one let out
// past the left edge, where nothing holds it.
bool confined(const DistanceField& field, const Slants& near) {
    int64_t top = -1, bottom = -1;
    for (uint32_t row = 0; row < field.rows; ++row) {
        for (uint32_t col = 0; col < field.cols; ++col) {
            if (!reached(field, row, col)) continue;
            if (top < 0) top = row;
            bottom = row;
            break;
        }
    }
    if (top < 0) return false;
    const int64_t rows = (near.left ? int64_t(field.rows) : bottom - top + 1) + near.top;
    return fastest_fall(float(rows) * TILE_SIZE) < TILE_SIZE;
}

// The cells a body can be in, from `field`, lint's search from `from`: with steps corner to
// corner once it comes near a slanted cell, and from the open cells along every edge it gets
// out at. None when it never comes near one.
std::optional<DistanceField> past_slanted_cells(TileGrid tiles, const DistanceField& field,
                                                CellRef from) {
    Slants near = slants_near(tiles, field);
    if (!near.any) return std::nullopt;
    for (;;) {
        std::vector<CellRef> cells{from};
        for (uint32_t col = 0; near.top && col < field.cols; ++col)
            if (!is_solid(tile_at(tiles, 0, col))) cells.push_back({0, col});
        for (uint32_t row = 0; near.left && row < field.rows; ++row)
            if (!is_solid(tile_at(tiles, row, 0))) cells.push_back({row, 0});
        DistanceField wider = distance_field(tiles, cells, CellSteps::eight);
        const Slants more = slants_near(tiles, wider);
        const Slants both{true, near.top || more.top, near.left || more.left};
        if (both == near) return wider;
        near = both;
    }
}

// The cells [first, last] a box overlaps strictly along one axis, at `at` with `size`.
struct CellRange {
    int64_t first = 0;
    int64_t last = -1;
};

CellRange cells_under(float at, float size) {
    return {int64_t(std::floor(at / TILE_SIZE)), int64_t(std::ceil((at + size) / TILE_SIZE)) - 1};
}

// A body resting against a cell may reach into it by a rounding step (its position plus a
// shortened displacement, both sums rounded), so it may touch what lies in the cells round
// its own: how far round, in cells.
constexpr int64_t ROUNDING_REACH = 1;
// How much further, in columns, the kitty's claws reach: a cell-sized box beside the
// player's, at its height.
constexpr int64_t CLAWS_REACH = 1;

// Whether a cell of `field` lies within `rows` and `cols` cells of `cell_rows` x `cell_cols`.
bool near_any(const DistanceField& field, CellRange cell_rows, CellRange cell_cols, int64_t rows,
              int64_t cols) {
    for (int64_t r = cell_rows.first - rows; r <= cell_rows.last + rows; ++r)
        for (int64_t c = cell_cols.first - cols; c <= cell_cols.last + cols; ++c)
            if (reached(field, r, c)) return true;
    return false;
}

// Whether a body in the cells of `field` can touch `box`, or reach it with `reach` columns
// more.
bool box_meets(const DistanceField& field, const Box& box, int64_t reach = 0) {
    return near_any(field, cells_under(box.y, box.h), cells_under(box.x, box.w), ROUNDING_REACH,
                    ROUNDING_REACH + reach);
}

// Whether a body in the cells of `a` can touch one in the cells of `b`, or reach it with
// `reach` columns more: each reaches into the cells round its own by a rounding step at most,
// so only bodies in cells side by side or corner to corner touch.
bool fields_meet(const DistanceField& a, const DistanceField& b, int64_t reach) {
    for (uint32_t r = 0; r < a.rows; ++r)
        for (uint32_t c = 0; c < a.cols; ++c)
            if (reached(a, r, c) &&
                near_any(b, {r, r}, {c, c}, ROUNDING_REACH, ROUNDING_REACH + reach))
                return true;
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
// touching its box, or the kitty's claws reaching it. `from_start` holds the player's cells,
// `player_out` where those touch slanted cells.
Meeting meeting(const Level& level, const DistanceField& from_start, Slants player_out,
                const EnemySpawn& enemy) {
    const bool kitty = level.player_type == PlayerKind::kitty;
    const Vec2 size = enemy_size(enemy.type);
    switch (enemy_traits(enemy.type).motion) {
        case EnemyMotion::turret:
        case EnemyMotion::boss: {  // they never move
            // From outside the left edge, the player touches or claws the columns there.
            const int64_t reach = kitty ? CLAWS_REACH : 0;
            const Vec2 at = cell_corner(enemy.pos);
            const bool meets =
                box_meets(from_start, {at.x, at.y, size.x, size.y}, reach) ||
                (player_out.left && at.x < float(ROUNDING_REACH + reach) * TILE_SIZE);
            return meets ? Meeting::possible : Meeting::never;
        }
        case EnemyMotion::guarding_flyer:
        case EnemyMotion::chasing_flyer:
            // Wider than a cell: the grid checks only the two columns under its left part,
            // so its right part can go into walls, and from there anywhere.
            return Meeting::unknown;
        case EnemyMotion::walker:
        case EnemyMotion::hopper:
            break;
    }
    // Walkers and hoppers: a cell-sized box moving through the grid as the player's does,
    // so it stays in the cells searched from its spawn cell.
    if (enemy.pos.row >= grid_rows(level.tiles) || enemy.pos.col >= grid_cols(level.tiles) ||
        is_solid(tile_at(level.tiles, enemy.pos.row, enemy.pos.col)))
        return Meeting::unknown;
    const CellRef spawn{enemy.pos.row, enemy.pos.col};
    DistanceField from_enemy = distance_field(level.tiles, std::span(&spawn, 1));
    if (std::optional<DistanceField> wider = past_slanted_cells(level.tiles, from_enemy, spawn))
        from_enemy = std::move(*wider);
    const Slants enemy_out = slants_near(level.tiles, from_enemy);
    if (!confined(from_enemy, enemy_out)) return Meeting::unknown;
    // Both outside the grid along the same edge, they may meet there.
    if ((player_out.top && enemy_out.top) || (player_out.left && enemy_out.left))
        return Meeting::possible;
    return fields_meet(from_enemy, from_start, kitty ? CLAWS_REACH : 0) ? Meeting::possible
                                                                        : Meeting::never;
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
    const Slants player_out = slants_near(level.tiles, from_start);
    for (const EnemySpawn& enemy : level.enemies) {
        switch (meeting(level, from_start, player_out, enemy)) {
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
    // Cheap answers first, since any wider search is no less tall and reaches no less.
    if (!confined(searched, {})) return std::nullopt;
    if (!level.finish.empty() && !finish_reason(level, searched)) return std::nullopt;
    const std::optional<DistanceField> wider =
        past_slanted_cells(level.tiles, searched, {level.start.row, level.start.col});
    const DistanceField& from_start = wider ? *wider : searched;
    if (!confined(from_start, slants_near(level.tiles, from_start))) return std::nullopt;
    return level.finish.empty() ? clearing_reason(level, from_start)
                                : finish_reason(level, from_start);
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}

Result<std::optional<std::string>> unwinnable_reason(const Level& level) {
    if (!worth_a_search(level)) return std::nullopt;
    const Result<LintSearch> search = whole_lint_search(level);
    if (!search) return std::unexpected(search.error());
    return unwinnable_reason(level, *search);
}
