// The rule that calls a level unwinnable: never for a level that can be won (the built-in
// levels, and small levels won only by a bounce off an armored enemy, a long jump, a climb,
// the claws into a wall, a countdown, clearing the enemies before a timed spawn comes, or
// ways past slanted cells and round the grid's edges that a search found), the solver
// confirming each of those wins; and for the levels it does call unwinnable, the reason. Then
// random levels played with random keys: the player's box never leaves the cells the rule counts
// on, and no level it calls unwinnable is ever won.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "author/distance_field.h"
#include "author/solve_level.h"
#include "author/unwinnable.h"
#include "fixture.h"
#include "level/catalogue.h"
#include "level/read_level.h"
#include "sim/bodies.h"
#include "sim/grid.h"
#include "sim/step_play.h"
#include "sim/tile_shape.h"

namespace {

std::optional<std::string> reason_for(const Level& level) {
    const Result<std::optional<std::string>> reason = unwinnable_reason(level);
    EXPECT_TRUE(reason.has_value());
    return reason ? *reason : std::nullopt;
}

// Whether the solver finds a win. The levels here are small: it takes milliseconds.
bool solver_wins(const Level& level) {
    const Result<LevelSolution> solution =
        solve_level(level, 0, {60}, [](const SearchProgress&) {});
    EXPECT_TRUE(solution.has_value());
    return solution && solution->script.has_value();
}

TEST(Unwinnable, NoBuiltInLevelIsCalledUnwinnable) {
    for (size_t i = 0; i < LEVEL_COUNT; ++i) {
        const Result<ParsedLevel> level = read_level(catalogue_entry(i));
        ASSERT_TRUE(level.has_value()) << "built-in level " << i + 1;
        EXPECT_EQ(reason_for(*level), std::nullopt) << "built-in level " << i + 1;
    }
}

struct Case {
    const char* name;
    Level level;
    const char* reason;  // the start of the reason; none: a win exists, the solver finds it
};

Level with(Level level, const std::function<void(Level&)>& change) {
    change(level);
    return level;
}

// Two crawlers to clear, one of them walled in a cell thick.
Level walled_in_crawler() {
    return level_from_map({
        "...........",
        ".......###.",
        ".k.....#k#.",
        ".S.....###.",
        "###########",
    });
}

// The kitty, and its level's turret inside a cell of grass.
Level kitty_and_buried_turret(std::initializer_list<std::string_view> rows) {
    Level level = level_from_map(rows);
    level.player_type = PlayerKind::kitty;
    const GridPos turret = level.enemies.at(0).pos;
    level.tiles[turret.row][turret.col] = TileKind::grass;
    return level;
}

std::vector<Case> cases() {
    const Level walled_finish = level_from_map({
        "...........",
        ".......###.",
        ".......#E#.",
        ".S.....###.",
        "###########",
    });
    const Level walled_crawler = walled_in_crawler();
    return {
        {"a finish walled in", walled_finish,
         "no open way leads from the start to a finish cell, and there is no countdown"},
        {"a countdown beside a finish walled in",
         with(walled_finish, [](Level& l) { l.timer = 3; }), nullptr},
        {"one finish cell walled in, another in the open",
         with(walled_finish,
              [](Level& l) {
                  l.finish.push_back({3, 10});
              }),
         nullptr},
        // Four cells up: beyond a plain jump (3.5 cells) and a shift jump (4.9 cells, but
        // the ledge's underside is in the way of it), reached off the helmet.
        // A wall five cells high: beyond any jump, but not a bounce off the helmet.
        {"a finish reached only by a shift bounce off an armored crawler",
         level_from_map({
             "............",
             "............",
             "............",
             "........#...",
             "........#...",
             "........#...",
             "........#...",
             ".S..K...#.E.",
             "############",
         }),
         nullptr},
        {"a finish reached only by a long jump",
         level_from_map({
             "..............",
             "..............",
             ".S..........E.",
             "####......####",
             "####......####",
             "####^^^^^^####",
         }),
         nullptr},
        {"a finish past a wall the kitty climbs",
         with(level_from_map({
                  "..........",
                  "..........",
                  ".....#....",
                  ".....#....",
                  ".....#....",
                  ".....#....",
                  ".S...#..E.",
                  "##########",
              }),
              [](Level& l) { l.player_type = PlayerKind::kitty; }),
         nullptr},
        // The slope's high end lifts the player clear of the grid, where nothing stops it
        // walking along the top of the wall.
        {"a finish walled in up to the top row, a slope in the top row",
         level_from_map({
             "..../###E#.",
             "...#...###.",
             ".S.#.......",
             "###########",
         }),
         nullptr},
        // The ceiling's push at the left edge puts the player outside the grid, where it
        // falls past the wall to the finish.
        {"a finish walled in, reached down the outside of the left edge",
         level_from_map({
             "S]...#",
             "]#.#./",
             "#[....",
             "##.#[[",
             "E.#\\##",
             "######",
         }),
         nullptr},
        // Pushed off the slanted ceilings, the kitty passes corner to corner between blocks
        // to the finish.
        {"a finish reached past slanted cells, corner to corner",
         with(level_from_map({
                  "#..\\..",
                  "#..[..",
                  "]#S.##",
                  "#[./[.",
                  "[.[#[#",
                  "]#[##\\",
                  "#k#..E",
                  "######",
              }),
              [](Level& l) { l.player_type = PlayerKind::kitty; }),
         nullptr},
        {"crawlers to clear in the open",
         level_from_map({
             "...........",
             "...........",
             ".S...k...k.",
             "###########",
         }),
         nullptr},
        {"a crawler to clear reached past slanted cells, corner to corner",
         level_from_map({
             "]##.#..[",
             "]#]#./#.",
             "\\##/k.]\\",
             ".##.#[]#",
             "#../#[#.",
             "\\.[#/#.S",
             "########",
         }),
         nullptr},
        {"a crawler to clear walled in", walled_crawler,
         "every enemy must be cleared, but no open way leads from the start to the crawler at "
         "row 2, col 8"},
        {"a crawler walled in two cells thick, for the kitty",
         with(level_from_map({
                  "............",
                  "......#####.",
                  "......#####.",
                  ".k....##k##.",
                  "......#####.",
                  ".S....#####.",
                  "############",
              }),
              [](Level& l) { l.player_type = PlayerKind::kitty; }),
         "every enemy must be cleared, but the kitty's claws can never reach the crawler at "
         "row 3, col 8"},
        {"a turret in a wall, the kitty's claws reaching into it",
         kitty_and_buried_turret({
             "..........",
             ".S.....t..",
             "##########",
         }),
         nullptr},
        {"a turret deep in a wall, out of the kitty's claws' reach",
         kitty_and_buried_turret({
             "..........",
             "....######",
             ".S..##t###",
             "##########",
         }),
         "every enemy must be cleared, but the kitty's claws can never reach the turret at row 2, "
         "col 6"},
        {"an armored crawler to clear for the nibly",
         level_from_map({
             "..........",
             ".S..k..K..",
             "##########",
         }),
         "every enemy must be cleared, but the nibly cannot destroy the armored_crawler at row "
         "1, col 7"},
        {"an armored crawler to clear for the kitty",
         with(level_from_map({
                  "..........",
                  ".S..k..K..",
                  "##########",
              }),
              [](Level& l) { l.player_type = PlayerKind::kitty; }),
         nullptr},
        // Cleared before the spawn comes: the level is won with it still pending.
        {"a timed spawn walled in, the level's crawler in the open",
         with(level_from_map({
                  "...........",
                  ".......###.",
                  ".......#.#.",
                  ".S..k..###.",
                  "###########",
              }),
              [](Level& l) {
                  l.timed_spawns = {{20, {{2, 8}, EnemyKind::crawler}}};
              }),
         nullptr},
        {"the level's crawler walled in, a timed spawn in the open",
         with(walled_crawler,
              [](Level& l) {
                  l.timed_spawns = {{1, {{3, 4}, EnemyKind::crawler}}};
              }),
         "every enemy must be cleared, but no open way leads from the start to the crawler at "
         "row 2, col 8"},
    };
}

TEST(Unwinnable, DrawnLevels) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> reason = reason_for(c.level);
        if (c.reason) {
            ASSERT_TRUE(reason.has_value());
            EXPECT_TRUE(reason->starts_with(c.reason)) << *reason;
        } else {
            EXPECT_EQ(reason, std::nullopt);
            EXPECT_TRUE(solver_wins(c.level)) << "the fixture should be winnable";
        }
    }
}

// A finish walled in under a shaft, with only a floor of one cell above it. `rows` of air
// above the floor.
Level deep_shaft(size_t rows) {
    Level level;
    level.tiles.assign(rows, TileRow{TileKind::grass, TileKind::air, TileKind::grass});
    level.tiles.push_back({TileKind::grass, TileKind::grass, TileKind::grass});
    level.tiles.push_back({TileKind::grass, TileKind::air, TileKind::grass});
    level.tiles.push_back({TileKind::grass, TileKind::grass, TileKind::grass});
    level.start = {0, 1};
    level.finish = {{uint16_t(rows + 1), 1}};
    return level;
}

TEST(Unwinnable, NoClaimWhereTheGridCannotHoldEverything) {
    // A long enough fall passes through a floor in one frame: the finish under it is won.
    const Level deep = deep_shaft(300);
    PlayState play = start(deep);
    run(play, 1000);
    ASSERT_TRUE(play.won) << "the fall should pass the floor";
    EXPECT_EQ(reason_for(deep), std::nullopt);
    // A short shaft holds the player, and the rule says so.
    EXPECT_NE(reason_for(deep_shaft(20)), std::nullopt);

    const std::vector<Case> unknown = {
        {"a start inside a solid cell",
         with(deep_shaft(3),
              [](Level& l) {
                  l.start = {3, 1};
              }),
         nullptr},
        {"a start off the grid",
         with(deep_shaft(3),
              [](Level& l) {
                  l.start = {9, 9};
              }),
         nullptr},
        {"a level with no cells", with(deep_shaft(3), [](Level& l) { l.tiles.clear(); }), nullptr},
        // The open halves of slanted cells count as open, though no box fits through.
        {"a finish walled in under a ceiling of slopes",
         level_from_map({
             "...........",
             ".......[]].",
             ".......#E#.",
             ".S.....###.",
             "###########",
         }),
         nullptr},
        // A kitty resting against the wall may be inside it by a rounding step, and its
        // claws as far past it.
        {"a crawler walled in a cell thick, for the kitty",
         with(walled_in_crawler(), [](Level& l) { l.player_type = PlayerKind::kitty; }), nullptr},
        {"a crawler to clear that starts inside a wall",
         level_from_map({
             "..........",
             ".S........",
             "####k#####",
         }),
         nullptr},
    };
    for (const Case& c : unknown) {
        EXPECT_EQ(reason_for(c.level), std::nullopt) << c.name;
    }
}

// Random levels, in a fixed order: a room of air and blocks over a floor, the start, a
// finish (or none, to be won by clearing), and enemies that walk and hop.
Level random_level(std::mt19937& random) {
    constexpr size_t rows = 9, cols = 12;
    const auto roll = [&](int n) { return int(random() % unsigned(n)); };
    Level level;
    level.tiles.assign(rows, TileRow(cols, TileKind::air));
    for (size_t r = 0; r + 1 < rows; ++r) {
        for (size_t c = 0; c < cols; ++c) {
            constexpr TileKind picks[] = {TileKind::grass,          TileKind::grass,
                                          TileKind::grass,          TileKind::grass,
                                          TileKind::grass,          TileKind::grass_bottom_right,
                                          TileKind::grass_top_left, TileKind::grass_bottom_left,
                                          TileKind::grass_top_right};
            const size_t pick = size_t(roll(20));
            if (pick < std::size(picks)) level.tiles[r][c] = picks[pick];
        }
    }
    level.tiles[rows - 1].assign(cols, TileKind::grass);
    const auto open_cell = [&] {
        for (;;) {
            const GridPos at{uint16_t(roll(rows - 1)), uint16_t(roll(cols))};
            if (level.tiles[at.row][at.col] == TileKind::air) return at;
        }
    };
    level.start = open_cell();
    level.player_type = roll(3) == 0 ? PlayerKind::kitty : PlayerKind::nibly;
    if (roll(3) != 0) level.finish.push_back(open_cell());
    constexpr EnemyKind kinds[] = {EnemyKind::crawler, EnemyKind::armored_crawler,
                                   EnemyKind::jumper, EnemyKind::armored_jumper};
    for (int n = roll(4); n > 0; --n)
        level.enemies.push_back({open_cell(), kinds[roll(4)]});
    return level;
}

bool slanted(TileKind kind) {
    return tile_shape(kind) != TileShape::empty && tile_shape(kind) != TileShape::block;
}

InputFrame random_keys(std::mt19937& random) {
    constexpr Key keys[] = {Key::left, Key::right, Key::up, Key::down, Key::space, Key::left_shift};
    InputFrame input;
    for (const Key key : keys)
        if (random() % 3 == 0) input.held |= key_bit(key);
    return input;
}

TEST(Unwinnable, RandomPlayStaysWhereTheRuleSaysAndNeverWinsWhatItCallsUnwinnable) {
    std::mt19937 random(20270102);
    int called_unwinnable = 0;
    for (int n = 0; n < 300; ++n) {
        const Level level = random_level(random);
        SCOPED_TRACE("level " + std::to_string(n));
        const bool unwinnable = reason_for(level).has_value();
        called_unwinnable += unwinnable;
        // The cells the rule counts on: through open cells from the start, corner to corner
        // too where slanted cells can push the player. One near the top or left edge can put
        // the player outside the grid: then only the claim itself is checked.
        bool any_slanted = false, near_an_edge = false;
        for (size_t r = 0; r < level.tiles.size(); ++r) {
            for (size_t c = 0; c < level.tiles[r].size(); ++c) {
                any_slanted = any_slanted || slanted(level.tiles[r][c]);
                near_an_edge = near_an_edge || ((r < 3 || c < 3) && slanted(level.tiles[r][c]));
            }
        }
        const CellRef start_cell{level.start.row, level.start.col};
        const DistanceField from_start =
            distance_field(level.tiles, std::span(&start_cell, 1),
                           any_slanted ? CellSteps::eight : CellSteps::four);
        PlayState play = start(level);
        play.dialogue = {};
        FrameSounds sounds;
        for (int frame = 0; frame < 900 && !play.over;) {
            const InputFrame input = random_keys(random);
            for (int held = 5 + int(random() % 30); held > 0 && !play.over; --held, ++frame) {
                ASSERT_TRUE(step_play(play, input, sounds).has_value());
                // The cells under the player's box, as the grid finds them (a box pushed a
                // little above the top row is in it): all of them reached from the start.
                const Box box = player_box(play);
                if (near_an_edge) continue;
                for (float y : {box.y, box.y + box.h - 0.01f}) {
                    for (float x : {box.x, box.x + box.w - 0.01f}) {
                        const size_t row = cell_index(y), col = cell_index(x);
                        ASSERT_TRUE(row < from_start.rows && col < from_start.cols &&
                                    from_start.steps[row * from_start.cols + col] !=
                                        DistanceField::UNREACHED)
                            << "frame " << frame << " at (" << box.x << ", " << box.y << ")";
                    }
                }
            }
        }
        EXPECT_FALSE(unwinnable && play.won);
    }
    // Enough of the levels are called unwinnable for the play to test the claim.
    EXPECT_GT(called_unwinnable, 30);
}

}  // namespace
