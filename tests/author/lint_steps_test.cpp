// lint taken in steps of bounded work, as the browser's editor takes it a slice a frame,
// against the whole lint: the same warnings in the same order on levels with cells walled
// off from the start, a buried or missing start, ragged rows, and the built-in levels; and
// the distance search honouring its budget while reaching the same field.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "author/distance_field.h"
#include "author/level_lint.h"
#include "level/catalogue.h"
#include "level/read_level.h"
#include "lint_described.h"

namespace {

int one_line(std::string_view) {
    return 1;
}

// A room of air over a floor of grass, the start in its lower left corner, and a pocket
// walled with rock in its upper right corner holding a carrot, a finish cell, an enemy and
// a timed spawn that no open way reaches; another carrot in the open.
Level walled_pocket(size_t rows, size_t cols) {
    Level level;
    level.tiles.assign(rows, TileRow(cols, TileKind::air));
    level.tiles[rows - 1].assign(cols, TileKind::grass);
    for (size_t c = cols - 6; c < cols; ++c)
        level.tiles[5][c] = TileKind::rock;
    for (size_t r = 0; r < 5; ++r)
        level.tiles[r][cols - 6] = TileKind::rock;
    const auto at = [](size_t r, size_t c) { return GridPos{uint16_t(r), uint16_t(c)}; };
    level.start = at(rows - 2, 0);
    level.finish = {at(rows - 2, cols - 1), at(1, cols - 2)};
    level.carrots = {at(2, cols - 3), at(rows - 3, cols / 2)};
    level.enemies = {{at(3, cols - 4), EnemyKind::crawler}, {at(rows - 2, 3), EnemyKind::jumper}};
    level.timed_spawns = {{4, {at(4, cols - 2), EnemyKind::jumper}},
                          {2, {at(rows - 2, 5), EnemyKind::crawler}}};
    return level;
}

struct Fixture {
    const char* name;
    Level level;
};

std::vector<Fixture> fixtures() {
    std::vector<Fixture> out;
    out.push_back({"small pocket", walled_pocket(10, 12)});
    out.push_back({"wide pocket", walled_pocket(120, 300)});
    Level buried = walled_pocket(10, 12);
    buried.start = {9, 0};
    out.push_back({"start in the floor", buried});
    Level away = walled_pocket(10, 12);
    away.start = {40, 0};
    out.push_back({"start outside the grid", away});
    Level ragged = walled_pocket(10, 12);
    ragged.tiles[2].resize(7);  // the missing cells count as grass
    ragged.tiles[6].resize(15);
    out.push_back({"ragged rows", ragged});
    Level empty = walled_pocket(10, 12);
    empty.tiles.clear();
    out.push_back({"no cells", empty});
    for (size_t i = 0; i < LEVEL_COUNT; ++i) {
        Result<ParsedLevel> level = read_level(catalogue_entry(i));
        EXPECT_TRUE(level.has_value()) << "built-in level " << i + 1;
        if (level) out.push_back({"a built-in level", std::move(*level)});
    }
    return out;
}

size_t reached_cells(const DistanceField& field) {
    return size_t(std::count_if(field.steps.begin(), field.steps.end(),
                                [](uint32_t s) { return s != DistanceField::UNREACHED; }));
}

TEST(LintSteps, TheWalledPocketIsFoundUnreachable) {
    // The fixture must show what the search is for, or the comparisons below prove little.
    const Result<std::vector<LintWarning>> whole = lint_level(walled_pocket(10, 12), one_line);
    ASSERT_TRUE(whole.has_value());
    const std::vector<std::string> got = described(*whole);
    for (const char* cell : {"1,10", "2,9", "3,8", "4,10"}) {
        EXPECT_TRUE(std::ranges::any_of(got,
                                        [&](const std::string& w) {
                                            return w.starts_with(std::string(cell) + ": ") &&
                                                   w.ends_with(
                                                       "no open way leads there from "
                                                       "the start");
                                        }))
            << cell << " in " << testing::PrintToString(got);
    }
    EXPECT_EQ(std::ranges::count_if(got,
                                    [](const std::string& w) {
                                        return w.find("can never be reached") != std::string::npos;
                                    }),
              4)
        << testing::PrintToString(got);
}

TEST(LintSteps, EveryBudgetGivesTheWholeLintsWarnings) {
    for (const Fixture& fixture : fixtures()) {
        const Result<std::vector<LintWarning>> whole = lint_level(fixture.level, one_line);
        ASSERT_TRUE(whole.has_value()) << fixture.name;
        const size_t rows = grid_rows(fixture.level.tiles), cols = grid_cols(fixture.level.tiles);
        for (const size_t budget : {size_t(1), size_t(3), size_t(64), size_t(5000), WHOLE_SEARCH}) {
            SCOPED_TRACE(std::string(fixture.name) + ", budget " + std::to_string(budget));
            Result<LintSearch> search = begin_lint(fixture.level);
            ASSERT_TRUE(search.has_value());
            size_t steps = 0;
            for (;;) {
                const Result<bool> ended = advance_lint(*search, fixture.level, budget);
                ASSERT_TRUE(ended.has_value());
                ++steps;
                if (*ended) break;
                ASSERT_LE(steps, rows * cols + 1) << "the search never ends";
            }
            if (search->from_start) {
                // Each cell reached is taken off the queue once: no fewer steps than that.
                const size_t reached = reached_cells(search->from_start->field);
                EXPECT_GE(steps, reached / budget);
            }
            const Result<std::vector<LintWarning>> stepped =
                finish_lint(fixture.level, *search, one_line);
            ASSERT_TRUE(stepped.has_value());
            EXPECT_EQ(described(*stepped), described(*whole));
        }
    }
}

TEST(LintSteps, ASearchMadeOnAnotherGridIsNotTrusted) {
    // The pocket's carrot is unreachable on the first grid; on the wider one with no walls
    // everything is open, and a stale field must not call it unreachable.
    const Level first = walled_pocket(10, 12);
    Result<LintSearch> search = begin_lint(first);
    ASSERT_TRUE(search.has_value());
    ASSERT_TRUE(*advance_lint(*search, first, WHOLE_SEARCH));
    Level open = first;
    for (TileRow& row : open.tiles)
        row.resize(14, TileKind::air);
    for (size_t r = 0; r + 1 < open.tiles.size(); ++r)
        std::ranges::replace(open.tiles[r], TileKind::rock, TileKind::air);
    const Result<std::vector<LintWarning>> stale = finish_lint(open, *search, one_line);
    ASSERT_TRUE(stale.has_value());
    for (const std::string& w : described(*stale))
        EXPECT_EQ(w.find("can never be reached"), std::string::npos) << w;
}

TEST(DistanceSearch, EachStepVisitsAtMostItsBudgetAndTheEndIsTheWholeField) {
    const Level level = walled_pocket(60, 80);
    const std::vector<CellRef> targets{{58, 0}, {10, 20}, {58, 0}, {500, 3}};
    const DistanceField whole = distance_field(level.tiles, targets);
    for (const size_t budget : {size_t(1), size_t(10), size_t(777)}) {
        SCOPED_TRACE("budget " + std::to_string(budget));
        DistanceSearch search = begin_distance_search(level.tiles, targets);
        EXPECT_EQ(reached_cells(search.field), 2u) << "the targets in the grid, once each";
        EXPECT_FALSE(advance_distance_search(search, level.tiles, 0));
        EXPECT_EQ(reached_cells(search.field), 2u) << "no budget, no cell visited";
        size_t visited = 0;
        bool ended = false;
        while (!ended) {
            ended = advance_distance_search(search, level.tiles, budget);
            visited += budget;
            // Each visit reaches at most four neighbours.
            ASSERT_LE(reached_cells(search.field), 2 + 4 * visited);
        }
        EXPECT_TRUE(search.queue.empty());
        EXPECT_EQ(search.field.rows, whole.rows);
        EXPECT_EQ(search.field.cols, whole.cols);
        EXPECT_EQ(search.field.steps, whole.steps);
    }
}

}  // namespace
