/*
 * Gathers warnings about a level in one Linter, checking row lengths first, then places and reach,
 * dialogue, timed spawns and the objective. Reach is read from a search that must already have
 * ended on the same grid: finish_lint takes one from its caller, lint_level makes its own.
 * Something badly placed is not checked for reach, so it is not also reported as unreachable. The
 * costlier question of whether the level can be won at all comes last, and only when the objective
 * check found nothing.
 */
#include "author/level_lint.h"

#include <new>
#include <string>

#include "author/distance_field.h"
#include "author/unwinnable.h"
#include "render/draw_dialogue.h"
#include "sim/combat.h"
#include "sim/grid.h"
#include "sim/tile_shape.h"

namespace {

struct Linter {
    const Level& level;
    // Stays null when the start is badly placed or the search does not fit the grid; check_reach
    // then warns of nothing.
    const DistanceField* from_start = nullptr;  // steps through open cells from the start
    std::vector<LintWarning> warnings;

    void warn(std::optional<GridPos> cell, std::string reason) {
        warnings.push_back({cell, std::move(reason)});
    }
};

// Warns when `what` sits outside the grid or inside a solid cell; true when it is placed well.
bool check_place(Linter& lint, GridPos cell, const std::string& what) {
    // The grid test comes first, so that tile_at is asked only about cells inside the grid.
    if (outside_grid(lint.level.tiles, cell)) {
        lint.warn(cell, what + " is outside the grid");
        return false;
    }
    if (is_solid(tile_at(lint.level.tiles, cell.row, cell.col))) {
        lint.warn(cell, what + " is inside a solid cell");
        return false;
    }
    return true;
}

// Warns when no way through open cells leads from the start to `cell`. Gravity and jump
// heights are not considered, so what this finds can never be reached by any means.
void check_reach(Linter& lint, GridPos cell, const std::string& what) {
    if (!lint.from_start || outside_grid(lint.level.tiles, cell)) return;
    // Row-major index: row 2, column 3 in a grid 10 wide is steps[23]. The search must have run to
    // its end, since a cell it has not come to yet also holds UNREACHED and would be reported as
    // closed off.
    if (lint.from_start->steps[size_t(cell.row) * lint.from_start->cols + cell.col] ==
        DistanceField::UNREACHED) {
        lint.warn(cell, what + " can never be reached: no open way leads there from the start");
    }
}

// False when the level has no cells at all: nothing else can then be checked.
bool check_rows(Linter& lint) {
    const TileRow* first = lint.level.tiles.empty() ? nullptr : &lint.level.tiles[0];
    if (!first || first->empty()) {
        lint.warn(std::nullopt, "the level has no cells");
        return false;
    }
    for (size_t row = 1; row < lint.level.tiles.size(); ++row) {
        const size_t cells = lint.level.tiles[row].size();
        if (cells == first->size()) continue;
        // Points at the first cell that is missing or surplus. With 10 cells in row 0, a row of 7
        // is marked at column 7 and a row of 12 at column 10.
        lint.warn(GridPos{uint16_t(row), uint16_t(std::min(cells, first->size()))},
                  "row " + std::to_string(row) + " has " + std::to_string(cells) +
                      " cells but row 0 has " + std::to_string(first->size()) +
                      (cells < first->size()
                           ? ": the game draws and plays the missing cells as solid grass"
                           : ": the cells past row 0's length are never used"));
    }
    const size_t rows = lint.level.tiles.size(), cols = first->size();
    // Too large a grid only earns a warning; the function still returns true and the other checks
    // go on.
    if (rows > LARGEST_PLAYABLE_GRID || cols > LARGEST_PLAYABLE_GRID) {
        lint.warn(std::nullopt, "the grid is " + std::to_string(rows) + " rows by " +
                                    std::to_string(cols) + " columns; past " +
                                    std::to_string(LARGEST_PLAYABLE_GRID) +
                                    " either way the game's pixel positions wrap round and "
                                    "the player falls through floors");
    }
    return true;
}

// One line can earn two warnings, for its length and for its speaker. Lines are counted from 1 in
// the text. count_lines is called for each line, so it must hold a function: an empty
// std::function throws std::bad_function_call, which finish_lint does not catch.
void check_dialogue(Linter& lint, const std::vector<DialogueLine>& lines, const char* which,
                    const CountDialogueLines& count_lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const DialogueLine& line = lines[i];
        const std::string name = std::string(which) + " dialogue line " + std::to_string(i + 1);
        const int count = count_lines(line.text);
        if (count > DIALOGUE_BOX_LINES) {
            lint.warn(line.source, name + " takes " + std::to_string(count) +
                                       " lines; the box holds " +
                                       std::to_string(DIALOGUE_BOX_LINES));
        }
        if (line.source && outside_grid(lint.level.tiles, *line.source)) {
            lint.warn(line.source, name + " points at a speaker outside the grid");
        }
    }
}

void check_objective(Linter& lint) {
    const Level& level = lint.level;
    // An absent timer means no countdown, while one that is present and 0 has already run out.
    // This warning does not end the check, but the next test does, as the timer is set.
    if (level.timer && *level.timer == 0) {
        lint.warn(std::nullopt, "the countdown of 0 seconds wins the level at once");
    }
    // A finish cell or a countdown is a way to win without clearing the enemies, so the enemies
    // matter only when both are missing.
    if (!level.finish.empty() || level.timer) return;
    if (level.enemies.empty()) {
        lint.warn(std::nullopt,
                  "the level is won at once: it has no finish cell, no countdown and no enemy");
        return;
    }
    // stomp_destroys speaks for the nibly alone, so a level with another character gets no warning
    // here.
    if (level.player_type != PlayerKind::nibly) return;
    for (const EnemySpawn& e : level.enemies) {
        if (stomp_destroys(e.type)) continue;
        lint.warn(e.pos, std::string("the level is won only by clearing every enemy, but the "
                                     "nibly cannot destroy this ") +
                             enemy_keyword(e.type));
    }
}

}  // namespace

// The try block spans the whole function, so running out of memory in any check becomes an Error
// and the warnings gathered so far are lost.
Result<std::vector<LintWarning>> finish_lint(const Level& level, const LintSearch& search,
                                             const CountDialogueLines& count_lines) try {
    Linter lint{level, nullptr, {}};
    // A level with no cells returns here with that single warning.
    if (!check_rows(lint)) return std::move(lint.warnings);

    // A search made on a grid of another size says nothing about this one.
    const bool searched = search.from_start &&
                          search.from_start->field.rows == grid_rows(level.tiles) &&
                          search.from_start->field.cols == grid_cols(level.tiles);
    // check_place must stand before searched: the other way round, a badly placed start would go
    // without its warning whenever there is no matching search. from_start has to be set before
    // the loops below call check_reach.
    if (check_place(lint, level.start, "the start") && searched)
        lint.from_start = &search.from_start->field;
    for (const GridPos& f : level.finish) {
        if (check_place(lint, f, "a finish cell")) check_reach(lint, f, "this finish cell");
    }
    for (const GridPos& c : level.carrots) {
        if (check_place(lint, c, "a carrot")) check_reach(lint, c, "this carrot");
    }
    for (const EnemySpawn& e : level.enemies) {
        const std::string what = std::string("a ") + enemy_keyword(e.type);
        if (check_place(lint, e.pos, what))
            check_reach(lint, e.pos, "this " + std::string(enemy_keyword(e.type)));
    }
    check_dialogue(lint, level.start_dialogue, "start", count_lines);
    check_dialogue(lint, level.finish_dialogue, "finish", count_lines);
    for (size_t i = 0; i < level.timed_spawns.size(); ++i) {
        const TimedSpawn& t = level.timed_spawns[i];
        const std::string what = std::string("the ") + enemy_keyword(t.spawn.type) +
                                 " spawned at " + std::to_string(t.seconds) + " s";
        if (check_place(lint, t.spawn.pos, what)) check_reach(lint, t.spawn.pos, what);
        // Each spawn is compared only with the one just before it. With times 5, 3, 4 only the
        // second is warned about, although 4 is also less than 5.
        if (i > 0 && t.seconds < level.timed_spawns[i - 1].seconds) {
            lint.warn(t.spawn.pos, what + " is listed after one at " +
                                       std::to_string(level.timed_spawns[i - 1].seconds) +
                                       " s; spawns are taken in list order");
        }
    }
    // Where the objective's own warnings say nothing, the level may still never be won.
    const size_t objective_warnings = lint.warnings.size();
    check_objective(lint);
    // An unchanged count means check_objective added nothing. Had it warned, the level's objective
    // would already be explained and the proof is skipped.
    if (lint.warnings.size() == objective_warnings) {
        Result<std::optional<std::string>> unwinnable = unwinnable_reason(level, search);
        if (!unwinnable) return std::unexpected(unwinnable.error());
        // The Result holds an optional: an error ends the lint above, a reason becomes a warning,
        // and an empty optional adds nothing.
        if (*unwinnable) lint.warn(std::nullopt, "the level can never be won: " + **unwinnable);
    }
    return std::move(lint.warnings);
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}

Result<std::vector<LintWarning>> lint_level(const Level& level,
                                            const CountDialogueLines& count_lines) {
    // The search runs to its end here, as check_reach needs before it can trust UNREACHED.
    const Result<LintSearch> search = whole_lint_search(level);
    if (!search) return std::unexpected(search.error());
    return finish_lint(level, *search, count_lines);
}
