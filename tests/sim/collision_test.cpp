#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fixture.h"
#include "sim/collision.h"

namespace {

struct GroundCase {
    const char* name;
    Box box;
    float expected;
};

}  // namespace

TEST(GroundDistance, FlatGroundGapsAndOpenColumns) {
    const Level level = level_from_map({
        "....",
        "..#.",
        "....",
        "##..",
    });
    const GroundCase cases[] = {
        {"standing on the floor", {0, 72, 36, 36}, 0},
        {"10 above the floor", {0, 62, 36, 36}, 10},
        {"sunk 4 into the floor", {0, 76, 36, 36}, -4},
        // The scan starts at the row of the box's top edge, so a block level with the
        // top edge is found even below the bottom edge.
        {"x = 37 reaches the block in column 2", {37, 0, 36, 36}, 0},
        {"x = 36 exactly does not reach column 2", {36, 0, 36, 36}, 72},
        {"open column: down to the level's bottom", {108, 0, 36, 36}, 108},
        {"wrapped negative x is solid", {-40, 0, 36, 36}, -36},
        {"(-36, 0) falls into column 0", {-10, 0, 36, 36}, 72},
    };
    for (const GroundCase& c : cases) {
        EXPECT_EQ(ground_distance(level.tiles, c.box), c.expected) << c.name;
    }
}

TEST(GroundDistance, SlopesProbeTheirLowEdge) {
    const Level level = level_from_map({
        "....",
        "....",
        "./\\[",
        "####",
    });
    const GroundCase cases[] = {
        // '/' at column 1 rises to the right: probed with the box's right edge.
        {"right edge 20 into a rising slope", {20, 36, 36, 36}, 72 + 16 - 72},
        // '\' at column 2 falls to the right: probed with the box's left edge.
        {"left edge 10 into a falling slope", {82, 36, 20, 36}, 72 + 10 - 72},
        {"both slopes counted, the nearer wins", {60, 36, 36, 36}, 0},
        // A slanted ceiling offers its flat top.
        {"on top of a ceiling cell", {108, 36, 36, 36}, 0},
    };
    for (const GroundCase& c : cases) {
        EXPECT_EQ(ground_distance(level.tiles, c.box), c.expected) << c.name;
    }
}

namespace {

struct MoveCase {
    const char* name;
    Box box;
    Vec2 wanted;
    Vec2 expected;
};

void expect_moves(TileGrid tiles, std::initializer_list<MoveCase> cases) {
    for (const MoveCase& c : cases) {
        EXPECT_EQ(move_box(tiles, c.box, c.wanted), c.expected) << c.name;
    }
}

}  // namespace

TEST(MoveBox, BlocksStopTheBox) {
    const Level level = level_from_map({
        "......",
        "....#.",
        "######",
    });
    expect_moves(level.tiles,
                 {
                     {"walking on the ground keeps dx", {0, 36, 36, 36}, {3, 0.5f}, {3, 0}},
                     {"falling 10 onto ground 4 below", {0, 32, 36, 36}, {0, 10}, {0, 4}},
                     {"walking into a wall 2 away", {106, 36, 36, 36}, {5, 0}, {2, 0}},
                     {"touching a wall on the left", {144 + 36, 36, 36, 36}, {-3, 0}, {0, 0}},
                     {"clamped at the left edge", {1, 36, 36, 36}, {-5, 0}, {-1, 0}},
                     {"clamped at the top", {0, 2, 36, 36}, {0, -5}, {0, -2}},
                     // Into the wall's corner where neither axis alone would touch it: the move is
                     // backed out along the axis of the smaller overlap (x on a tie).
                     {"diagonal, horizontal overlap smaller", {100, 0, 36, 36}, {10, 4}, {8, 4}},
                     {"diagonal, vertical overlap smaller", {100, 0, 36, 36}, {12, 2}, {12, 0}},
                     {"diagonal, equal overlaps", {100, 0, 36, 36}, {12, 4}, {8, 4}},
                 });
}

TEST(MoveBox, OnlyTheCellsAroundTheDestinationCount) {
    const Level level = level_from_map({
        "..",
        "##",
        "..",
        "..",
        "..",
    });
    expect_moves(level.tiles,
                 {
                     {"a fast fall passes a thin floor", {0, 0, 36, 36}, {0, 80}, {0, 80}},
                     {"a slower one lands on it", {0, 0, 36, 20}, {0, 30}, {0, 16}},
                 });
}

TEST(MoveBox, SlopesLiftAndCeilingsPush) {
    const Level level = level_from_map({
        ".....",
        "...[/",
        "#####",
    });
    expect_moves(
        level.tiles,
        {
            // '/' at column 4 (x 144): the right edge 3 into it stands 3 higher.
            {"walking up a rising slope", {108, 36, 36, 36}, {3, 0.5f}, {3, -3}},
            // The ceiling '[' at column 3 (x 108, y 36): its slanted side starts at y 72
            // on its left edge.
            {"wholly left of a ceiling: stopped like a block", {70, 36, 36, 36}, {5, 0}, {2, 0}},
        });

    const Level low = level_from_map({
        "....",
        ".[..",
        "....",
        "####",
    });
    // Left edge at 40, 4 into the cell: the ceiling there is at y 68.
    expect_moves(low.tiles,
                 {
                     {"rising into a slanted ceiling", {40, 72, 36, 36}, {0, -8}, {0, -4}},
                     {"rising where the ceiling is higher", {60, 72, 36, 36}, {0, -8}, {0, -8}},
                 });

    // A block right over the slope, outside the four cells around the destination: the
    // slope's lift would put the box into it, so the box keeps to what it can do upright.
    const Level tunnel = level_from_map({
        "....#",
        "..../",
        "#####",
    });
    expect_moves(
        tunnel.tiles,
        {
            {"up a slope into a low ceiling: stopped", {108, 36, 36, 36}, {3, 0.5f}, {0, 0}},
            {"and falling there: only the fall", {108, 30, 36, 36}, {3, 2}, {0, 2}},
        });
}

TEST(ResolveCornerTile, PenetrationOnlyWhereTheSlantedSideApplies) {
    const Box cell{36, 36, 36, 36};
    struct Case {
        const char* name;
        Box box;
        Vec2 wanted;
        TileShape shape;
        Vec2 expected;
    };
    const Case cases[] = {
        {"bottom_left lifts at the left edge",
         {46, 20, 36, 36},
         {0, 4},
         TileShape::bottom_left,
         {0, 4 - (60 - 46)}},
        {"bottom_right lifts at the right edge",
         {20, 20, 36, 36},
         {0, 4},
         TileShape::bottom_right,
         {0, 4 - (60 - 52)}},
        {"bottom shape with the box's top below the cell's top acts as a block",
         {0, 40, 36, 36},
         {4, 0},
         TileShape::bottom_left,
         {0, 0}},
        {"top_right pushes down at the right edge",
         {20, 40, 36, 36},
         {0, -6},
         TileShape::top_right,
         {0, -6 + (56 - 34)}},
    };
    for (const Case& c : cases) {
        Vec2 d = c.wanted;
        resolve_corner_tile(c.box, d, cell, c.shape, false);
        EXPECT_EQ(d, c.expected) << c.name;
    }
}

TEST(BoxSunkIntoBlock, RoundingAgainstACellIsNotEntering) {
    // A block at (1, 1) on a small grid, and the same block on a grid 1,000 columns wide,
    // where coordinates are a hundred times coarser. box_in_block counts every overlap.
    const Level small = level_from_map({
        "....",
        ".#..",
        "....",
    });
    const std::string wide_row(1000, '.');
    std::string wide_block = wide_row;
    wide_block[1] = '#';
    const Level wide = level_from_map({wide_row, wide_block, wide_row});
    const float foot = std::nextafter(72.0f, 0.0f);  // a float step short of the block's foot
    struct Case {
        const char* name;
        Box box;
        bool in_block, small_sunk, wide_sunk;
    };
    const Case cases[] = {
        {"resting on top", {36, 0, 36, 36}, false, false, false},
        {"beside it", {72, 36, 36, 36}, false, false, false},
        {"under it by a float step", {50, foot, 36, 36}, true, false, false},
        {"beside it by a float step", {foot, 36, 36, 36}, true, false, false},
        {"a thousandth of a pixel into its top", {50, 0.001f, 36, 36}, true, true, false},
        {"a tenth of a pixel into its top", {50, 0.1f, 36, 36}, true, true, true},
        {"half in", {54, 18, 36, 36}, true, true, true},
        {"right of column 3: grass past the small grid", {109, 0, 36, 36}, true, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box_in_block(small.tiles, c.box), c.in_block) << c.name;
        EXPECT_EQ(box_sunk_into_block(small.tiles, c.box), c.small_sunk) << c.name;
        EXPECT_EQ(box_sunk_into_block(wide.tiles, c.box), c.wide_sunk) << c.name << ", wide";
    }
}

TEST(PointInTriangle, EdgesAndCornersCount) {
    const Vec2 a{0, 0}, b{10, 0}, c{0, 10};
    EXPECT_TRUE(point_in_triangle({2, 2}, a, b, c));
    EXPECT_TRUE(point_in_triangle({5, 5}, a, b, c));  // on the hypotenuse
    EXPECT_TRUE(point_in_triangle({5, 0}, a, b, c));  // on a leg
    EXPECT_TRUE(point_in_triangle({10, 0}, a, b, c));
    EXPECT_FALSE(point_in_triangle({5.5f, 5}, a, b, c));
    EXPECT_FALSE(point_in_triangle({-0.5f, 2}, a, b, c));
    // Winding does not matter.
    EXPECT_TRUE(point_in_triangle({5, 5}, a, c, b));
    EXPECT_FALSE(point_in_triangle({6, 5}, a, c, b));
}

TEST(PointInSolid, CellsCornersAndTheLevelsEdges) {
    const Level level = level_from_map({
        ".#\\/..",
        "..[]..",
    });
    struct Case {
        const char* name;
        Vec2 p;
        bool hit;
    };
    const Case cases[] = {
        {"air", {10, 10}, false},
        {"block", {40, 10}, true},
        {"left of the level", {-1, 10}, true},
        {"above the level", {10, -1}, true},
        {"right of the level", {6 * 36 + 1, 10}, true},
        {"below the level", {10, 72 + 1}, true},
        // '\' at (0, 2): filled below the line from (72, 0) to (108, 36).
        {"falling slope, on the hypotenuse", {82, 10}, true},
        {"falling slope, above it", {82, 9.5f}, false},
        {"falling slope, below it", {82, 11}, true},
        // '/' at (0, 3): filled below the line from (108, 36) to (144, 0).
        {"rising slope, on the hypotenuse", {118, 26}, true},
        {"rising slope, above it", {118, 25}, false},
        // '[' at (1, 2): filled above the line from (108, 36) to (72, 72).
        {"ceiling L, on the hypotenuse", {82, 62}, true},
        {"ceiling L, below it", {82, 63}, false},
        // ']' at (1, 3): filled above the line from (108, 36) to (144, 72).
        {"ceiling R, on the hypotenuse", {118, 46}, true},
        {"ceiling R, above it", {118, 45}, true},
        {"ceiling R, below it", {118, 47}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(point_in_solid(level.tiles, c.p), c.hit) << c.name;
}

TEST(Grid, RowsShorterThanRowZeroEndInGrass) {
    Level level = level_from_map({
        "....",
        "..",
    });
    // Row 1 has no columns 2 and 3: solid, like everything outside the grid.
    EXPECT_EQ(ground_distance(level.tiles, {72, 0, 36, 36}), 0);
    EXPECT_EQ(ground_distance(level.tiles, {0, 0, 36, 36}), 36);
    EXPECT_EQ(move_box(level.tiles, {72, 0, 36, 36}, {0, 5}), (Vec2{0, 0}));
    EXPECT_TRUE(point_in_solid(level.tiles, {80, 40}));
    EXPECT_FALSE(point_in_solid(level.tiles, {40, 40}));
}

TEST(Grid, NoRowsAtAll) {
    Level level;
    EXPECT_EQ(ground_distance(level.tiles, {0, 0, 36, 36}), -36);
    EXPECT_EQ(move_box(level.tiles, {0, 0, 36, 36}, {3, 3}), (Vec2{0, 0}));
    EXPECT_TRUE(point_in_solid(level.tiles, {0, 0}));
    EXPECT_FALSE(standing_on_hazard(level.tiles, {0, 0}));
}

TEST(Hazard, ThornsAndSpikesUnderEitherColumn) {
    struct Case {
        const char* name;
        std::initializer_list<std::string_view> map;
        bool hazard;
    };
    const Case cases[] = {
        {"thorns under the player", {"S.", "^#"}, true},
        {"spikes under the player", {"S.", "A#"}, true},
        // The column to the right counts even though the box does not reach into it.
        {"thorns one column to the right", {"S.", "#^"}, true},
        {"plain ground", {"S.", "##"}, false},
        {"thorns two columns to the right", {"S..", "##^"}, false},
    };
    for (const Case& c : cases) {
        const Level level = level_from_map(c.map);
        const PlayState play = start(level);
        EXPECT_EQ(standing_on_hazard(play.tiles, play.player_pos), c.hazard) << c.name;
    }
}
