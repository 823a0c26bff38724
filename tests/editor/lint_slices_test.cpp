// The browser's lint check, built here with its slices so that it is tested where it can
// run: each ask takes the lint one slice further, a grid far past what one slice covers is
// linted to the same warnings as the whole lint, and an edit during a lint starts it over on
// the new level, so no report about the old one arrives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/jobs/lint_check.h"
#include "editor/ops/edit_history.h"
#include "editor/ops/recorded_edits.h"
#include "lint_described.h"

namespace {

int one_line(std::string_view) {
    return 1;
}

// 500 x 400 of air over a floor of grass, the start on the left and a finish cell on the
// right; a carrot in the top right corner walled off with rock.
EditorState big_level() {
    constexpr uint16_t rows = 500, cols = 400;
    Level level;
    level.tiles.assign(rows, TileRow(cols, TileKind::air));
    level.tiles[rows - 1].assign(cols, TileKind::grass);
    level.tiles[0][cols - 2] = TileKind::rock;
    level.tiles[1][cols - 1] = TileKind::rock;
    level.start = {rows - 2, 0};
    level.finish = {{rows - 2, cols - 1}};
    level.carrots = {{0, cols - 1}};
    return editor_state_for("big.json", level);
}

std::vector<std::string> whole_lint(const EditorState& state) {
    const Result<std::vector<LintWarning>> warnings = lint_level(state.level, one_line);
    EXPECT_TRUE(warnings.has_value());
    return warnings ? described(*warnings) : std::vector<std::string>{};
}

// Asks once a frame until a report arrives; the frames it took, or 0 if none came.
size_t frames_to_report(LintCheck& check, const EditorState& state, LintReport& report) {
    const size_t cells = grid_rows(state.level.tiles) * grid_cols(state.level.tiles);
    for (size_t frame = 1; frame <= cells + 2; ++frame) {
        ask_lint(check, state);
        if (take_lint(check, report)) return frame;
    }
    return 0;
}

TEST(LintSlices, ABigGridIsLintedOverSeveralFramesToTheWholeLintsWarnings) {
    EditorState state = big_level();
    LintCheckHandle check = start_lint_check(one_line);
    LintReport report;
    const size_t frames = frames_to_report(*check, state, report);
    ASSERT_GT(frames, 0u) << "no report";
    EXPECT_GT(frames, 2u) << "200,000 cells of air in one or two slices";
    ASSERT_NE(current_lint(report, state), nullptr);
    EXPECT_EQ(report.not_checked, nullptr);
    const std::vector<std::string> whole = whole_lint(state);
    EXPECT_EQ(described(report.warnings), whole);
    EXPECT_EQ(whole, std::vector<std::string>{
                         "0,399: this carrot can never be reached: no open way leads there from "
                         "the start"});

    // Asked again about the same level: nothing more to do, no second report.
    for (int frame = 0; frame < 3; ++frame)
        ask_lint(*check, state);
    EXPECT_FALSE(take_lint(*check, report));
}

TEST(LintSlices, AnEditDuringALintStartsItOverOnTheNewLevel) {
    struct Case {
        const char* name;
        void (*edit)(EditorState&);
    };
    const Case cases[] = {
        {"a carrot in the floor",
         [](EditorState& s) {
             add_carrot_recorded(s, {499, 7});
         }},
        {"the wall round the carrot opened",
         [](EditorState& s) {
             s.brush = TileKind::air;
             paint_recorded(s, {0, 398});
             end_stroke(s.history);
         }},
        {"rows deleted under the search, the wall's lower row among them",
         [](EditorState& s) {
             for (int i = 0; i < 300; ++i)
                 line_op_recorded(s, LineOp::delete_row, 100);
             line_op_recorded(s, LineOp::delete_row, 1);
         }},
        {"a finish cell walled in on a wider grid",
         [](EditorState& s) {
             line_op_recorded(s, LineOp::duplicate_column, 0);
             s.brush = TileKind::rock;
             paint_recorded(s, {497, 201});
             paint_recorded(s, {498, 200});
             paint_recorded(s, {498, 202});
             end_stroke(s.history);
             add_finish_cell_recorded(s, {498, 201});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState state = big_level();
        const std::vector<std::string> before = whole_lint(state);
        LintCheckHandle check = start_lint_check(one_line);
        ask_lint(*check, state);
        ask_lint(*check, state);
        LintReport report;
        ASSERT_FALSE(take_lint(*check, report)) << "the first lint ended within two slices";

        c.edit(state);
        const std::vector<std::string> after = whole_lint(state);
        ASSERT_NE(after, before) << "the edit changes nothing lint sees";
        ASSERT_GT(frames_to_report(*check, state, report), 0u);
        EXPECT_EQ(report.version, current_version(state.history))
            << "the first report is about the level as it stands";
        EXPECT_EQ(described(report.warnings), after);
    }
}

}  // namespace
