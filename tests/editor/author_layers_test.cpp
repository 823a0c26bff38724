// The author's view beyond its panel, headless: lint's reports following edits (a report
// about an older level is never current), the notes it gives, the speakers' labels, the
// cell under the mouse, and the key sheet's rows and layout at small and large windows.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "author/measuring_font.h"
#include "editor/jobs/lint_check.h"
#include "editor/ops/edit_history.h"
#include "editor/ops/editor_camera.h"
#include "editor/ops/editor_keys.h"
#include "editor/ops/recorded_edits.h"
#include "editor/screen/draw_lint_marks.h"
#include "editor/screen/draw_spawns_and_speakers.h"
#include "editor/screen/editor_key_table.h"
#include "editor/screen/key_sheet.h"

namespace {

// 4 x 6: air above a floor of grass, the start on the left.
EditorState small_level() {
    // Rows 0 to 2 are air and row 3 is the floor. Start and finish both stand in row 2, at columns
    // 0 and 5, with nothing between them, so lint has no warning to give; the tests use this as
    // their clean level.
    Level level;
    level.tiles.assign(4, TileRow(6, TileKind::air));
    level.tiles[3].assign(6, TileKind::grass);
    level.start = {2, 0};
    level.finish = {{2, 5}};
    return editor_state_for("lint.json", level);
}

// The text measure handed to lint: it answers 1 for every text, so these tests load no font for
// it.
int one_line(std::string_view) {
    return 1;
}

// Asks for the level as it stands and waits for the check's answer.
LintReport lint_now(LintCheck& check, const EditorState& state, LintReport report) {
    // The answer comes from another thread, so it is polled for, up to 20 seconds. If none comes,
    // the report passed in is returned unchanged; it is not current for the edited level, so the
    // caller's check of current_lint fails instead of the test hanging.
    ask_lint(check, state);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!take_lint(check, report) && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return report;
}

// Used only to print what lint said when a report expected to be clean is not.
std::vector<std::string> reasons(const LintReport& report) {
    std::vector<std::string> out;
    for (const LintWarning& w : report.warnings)
        out.push_back(w.reason);
    return out;
}

TEST(LintCheck, ReportsFollowEditsAndAReportAboutAnOlderLevelIsNotCurrent) {
    EditorState state = small_level();
    LintCheckHandle check = start_lint_check(one_line);
    LintReport report;
    EXPECT_EQ(current_lint(report, state), nullptr) << "nothing before the first answer";

    report = lint_now(*check, state, report);
    ASSERT_NE(current_lint(report, state), nullptr);
    EXPECT_TRUE(report.warnings.empty()) << testing::PrintToString(reasons(report));
    // Kept to show further down that undo brings back this very version number and does not give
    // the level a new one.
    const uint64_t clean_version = current_version(state.history);

    // A carrot inside the floor: the clean report is now about an older level.
    add_carrot_recorded(state, {3, 2});
    EXPECT_EQ(current_lint(report, state), nullptr);
    // With no current report lint_notes is given null, and says that a check is under way instead
    // of showing the old report's result.
    EXPECT_EQ(lint_notes(current_lint(report, state), std::nullopt),
              std::vector<std::string>{"lint: checking..."});
    report = lint_now(*check, state, report);
    ASSERT_NE(current_lint(report, state), nullptr);
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_EQ(report.warnings[0].cell, (GridPos{3, 2}));
    // The same as the tool's lint of the same level.
    const Result<std::vector<LintWarning>> direct = lint_level(state.level, one_line);
    ASSERT_TRUE(direct.has_value());
    EXPECT_EQ(report.warnings[0].reason, (*direct)[0].reason);

    // Undone, the level is the clean one again, but the report in hand is the carrot's.
    ASSERT_TRUE(undo_edit(state.history, state.level));
    // The version is the clean one again, yet the report in hand was made for the version with the
    // carrot. Only the latest report is held, so the level has to be linted again although it was
    // linted before.
    EXPECT_EQ(current_version(state.history), clean_version);
    EXPECT_EQ(current_lint(report, state), nullptr);
    report = lint_now(*check, state, report);
    ASSERT_NE(current_lint(report, state), nullptr);
    EXPECT_TRUE(report.warnings.empty());

    // A row operation moves the finish cell: the report names its new cell.
    state.brush = TileKind::rock;
    // The rock goes in row 1, directly above the finish cell at row 2, column 5.
    paint_recorded(state, {1, 5});
    end_stroke(state.history);
    // A second copy of row 0 pushes the rows below down by one: the rock goes from row 1 to row 2,
    // the finish cell from row 2 to row 3 and the floor to row 4. A finish cell left behind at row
    // 2 would now be inside the rock and give a warning.
    line_op_recorded(state, LineOp::duplicate_row, 0);
    report = lint_now(*check, state, report);
    ASSERT_NE(current_lint(report, state), nullptr);
    EXPECT_TRUE(report.warnings.empty()) << testing::PrintToString(reasons(report));
    add_finish_cell_recorded(state, {2, 5});  // now on the rock, which moved down a row
    report = lint_now(*check, state, report);
    ASSERT_NE(current_lint(report, state), nullptr);
    // One warning, not two: the finish cell that moved to row 3 is still in air, and only the one
    // just added is in the rock.
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_EQ(report.warnings[0].cell, (GridPos{2, 5}));
}

TEST(LintCheck, AskingAgainForTheSameLevelGivesNoSecondReport) {
    EditorState state = small_level();
    LintCheckHandle check = start_lint_check(one_line);
    LintReport report = lint_now(*check, state, {});
    ASSERT_NE(current_lint(report, state), nullptr);
    ask_lint(*check, state);
    // Gives a needless second lint time to end. Without the pause, take_lint could answer false
    // merely because the thread was still at work.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(take_lint(*check, report));
}

TEST(LintCheck, StoppingWhileALintIsUnderWayWaitsForIt) {
    EditorState state = small_level();
    // A million cells, to make it likely that the lint is still running when the handle is reset.
    state.level.tiles.assign(1000, TileRow(1000, TileKind::air));
    LintCheckHandle check = start_lint_check(one_line);
    ask_lint(*check, state);
    check.reset();  // joins the thread; a crash or hang here is the fault
    SUCCEED();
}

TEST(LintNotes, TheLevelsOwnWarningsThenThoseOfTheCellUnderTheMouse) {
    // The warning about the whole level stands between two about cell (1, 2), so the cases show
    // that lint_notes puts it first whatever its place in the list. The last member is null unless
    // the lint failed, when it holds the error's name.
    LintReport report{7,
                      {{GridPos{1, 2}, "a carrot is inside a solid cell"},
                       {std::nullopt, "the level is won at once"},
                       {GridPos{1, 2}, "this carrot can never be reached"},
                       {GridPos{4, 4}, "a finish cell is outside the grid"}},
                      nullptr};
    struct Case {
        const char* name;
        std::optional<GridPos> hovered;
        std::vector<std::string> notes;
    };
    // The first note counts all four warnings, however few are shown. With the mouse on (1, 2) the
    // level's own warning follows, then the list's first and third, in list order. Cell (4, 4) is
    // matched like any other, though it is outside the grid.
    const Case cases[] = {
        {"no cell", std::nullopt, {"lint: 4 warnings", "the level is won at once"}},
        {"a cell without warnings",
         GridPos{0, 0},
         {"lint: 4 warnings", "the level is won at once"}},
        {"a cell with two",
         GridPos{1, 2},
         {"lint: 4 warnings", "the level is won at once",
          "row 1, col 2: a carrot is inside a solid cell",
          "row 1, col 2: this carrot can never be reached"}},
        {"a cell outside the grid",
         GridPos{4, 4},
         {"lint: 4 warnings", "the level is won at once",
          "row 4, col 4: a finish cell is outside the grid"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lint_notes(&report, c.hovered), c.notes);
    }
    const LintReport clean{7, {}, nullptr};
    EXPECT_EQ(lint_notes(&clean, GridPos{0, 0}), std::vector<std::string>{"lint: clean"});
    // A failed lint has no warnings either, so the error has to be looked at before the empty list
    // is called clean.
    const LintReport failed{7, {}, "OutOfMemory"};
    EXPECT_EQ(lint_notes(&failed, GridPos{0, 0}), std::vector<std::string>{"lint: OutOfMemory"});
}

// cell_under is given no level, so it can answer with a cell beyond the grid's last row or column,
// as lint's warnings about such cells need. Only positions that no cell number can express give
// nothing.
TEST(CellUnderTheMouse, IsNotClampedIntoTheGrid) {
    struct Case {
        const char* name;
        EditorCamera camera;
        Vec2 mouse;
        std::optional<GridPos> cell;
    };
    // With the default camera the grid's corner is at (432, 432) and a cell is 36 wide, so an
    // offset of 1441 is column 40 and 143 is row 3. At zoom 0.125 a cell is 4.5 wide: 9 across is
    // column 2 and 4.6 down is row 1. A target of (360, 72) scrolls by 10 columns and 2 rows. One
    // pixel left of the corner must not round to column 0.
    const Case cases[] = {
        {"the corner cell", {}, {432, 432}, GridPos{0, 0}},
        {"far right and down", {}, {432 + 36 * 40 + 1, 432 + 36 * 3 + 35}, GridPos{3, 40}},
        {"left of the grid", {}, {431, 500}, std::nullopt},
        {"above the grid", {}, {500, 431}, std::nullopt},
        {"zoomed out", {{0, 0}, 0.125f}, {432 + 9, 432 + 4.6f}, GridPos{1, 2}},
        {"scrolled", {{360, 72}, 1}, {432, 432}, GridPos{2, 10}},
        {"past what a cell can number", {{65536.0f * 36, 0}, 1}, {500, 500}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cell_under(c.camera, c.mouse), c.cell);
    }
}

TEST(TimedSpawns, EachCellIsLabelledWithTheSecondsOfItsSpawnsInListOrder) {
    // The spawns at 40 and 2 seconds share cell (0, 2) and are listed out of time order. The label
    // keeps 40 first, and the unit is written once, after the last number.
    Level level;
    level.timed_spawns = {{40, {{0, 2}, EnemyKind::crawler}},
                          {2, {{0, 2}, EnemyKind::jumper}},
                          {7, {{5, 5}, EnemyKind::flyer}}};
    EXPECT_EQ(spawn_seconds_label(level, {0, 2}), "40, 2 s");
    EXPECT_EQ(spawn_seconds_label(level, {5, 5}), "7 s");
}

TEST(Speakers, EachCellIsLabelledWithItsLinesStartDialogueFirst) {
    Level level;
    level.start_dialogue = {{"a", GridPos{1, 1}}, {"b", std::nullopt}, {"c", GridPos{1, 1}}};
    level.finish_dialogue = {{"d", GridPos{2, 0}}, {"e", GridPos{1, 1}}};
    EXPECT_EQ(speaker_label(level, {1, 1}), "S1 S3 F2");
    EXPECT_EQ(speaker_label(level, {2, 0}), "F1");
    EXPECT_EQ(speaker_label(level, {0, 0}), "");
}

// Looks for the text anywhere in a row, so a chord is found in a row that shows several.
bool has_keys(const std::vector<KeySheetRow>& rows, const std::string& keys) {
    for (const KeySheetRow& row : rows) {
        if (row.keys.find(keys) != std::string::npos) return true;
    }
    return false;
}

TEST(KeySheet, ListsEveryKeyOfTheEditor) {
    const std::vector<KeySheetRow> rows = key_sheet_rows();
    // Written out by hand, since it also holds the mouse's actions and the rows that begin with
    // "F2:", in the words the sheet uses.
    for (const char* keys : {"left button",
                             "right button",
                             "wheel",
                             "middle button",
                             "Up Left Down Right",
                             "- =",
                             "Shift+Right",
                             "Shift+Left",
                             "Shift+Down",
                             "Shift+Up",
                             "Shift+B",
                             "Shift+Z",
                             "Shift+C",
                             "Shift+`",
                             "Shift+5",
                             "Backspace",
                             "Enter",
                             "Tab",
                             "Ctrl+Z",
                             "Ctrl+Y",
                             "Ctrl+Shift+Z",
                             "F1",
                             "F2",
                             "F3",
                             "F5",
                             "Shift+F5",
                             "F6",
                             "Ctrl + left drag",
                             "Ctrl+C",
                             "Ctrl+X",
                             "Ctrl+V",
                             "Delete",
                             "Ctrl+F",
                             "Escape",
                             "F11",
                             "Alt+Enter",
                             "left button on the palette",
                             "F2: Left Right Home End",
                             "F2: Ctrl+Left, Ctrl+Right",
                             "F2: Ctrl+Delete"}) {
        EXPECT_TRUE(has_keys(rows, keys)) << keys;
    }
    // Every brush, once, with its picture.
    std::vector<int> brushes(TILE_KIND_COUNT);
    for (const KeySheetRow& row : rows) {
        if (row.tile) ++brushes[size_t(*row.tile)];
    }
    // A brush missing from the sheet leaves a 0 here and one shown twice a 2, so a single
    // comparison catches both.
    EXPECT_EQ(brushes, std::vector<int>(TILE_KIND_COUNT, 1));
}

// Key and modifiers must both match: the same key is one binding alone and another with Shift.
bool lists_chord(const std::vector<KeySheetRow>& rows, Chord chord) {
    for (const KeySheetRow& row : rows) {
        for (const Chord& listed : row.chords) {
            if (listed.key == chord.key && listed.modifiers == chord.modifiers) return true;
        }
    }
    return false;
}

// Walks the bindings: a key the window samples, a brush or an enemy binding added later
// shows on the sheet without a list here to keep up.
TEST(KeySheet, ShowsEveryBindingByTheNamesOfItsKeys) {
    const std::vector<KeySheetRow> rows = key_sheet_rows();
    for (const EditorKeyEntry& entry : EDITOR_KEY_TABLE) {
        SCOPED_TRACE(entry.name);
        EXPECT_STRNE(entry.name, "");
        // One editor key may have several entries, so only entries of different editor keys are
        // compared. Two of those sharing a raylib key would both be set by one press.
        for (const EditorKeyEntry& other : EDITOR_KEY_TABLE) {
            if (other.key != entry.key) {
                EXPECT_NE(other.raylib_key, entry.raylib_key) << other.name;
            }
        }
        // Shift and Ctrl appear in a chord as its modifiers, not as its key, so the search below
        // would not find them.
        const bool modifier =
            entry.key == EditorKey::left_shift || entry.key == EditorKey::right_shift ||
            entry.key == EditorKey::left_control || entry.key == EditorKey::right_control;
        if (modifier) continue;
        // Any chord with this key will do, whatever its modifiers; the brush and enemy loops below
        // ask for the exact chord.
        bool listed = false;
        for (const KeySheetRow& row : rows) {
            for (const Chord& chord : row.chords)
                listed |= chord.key == entry.key;
        }
        EXPECT_TRUE(listed) << "no row names this key";
    }
    // Brushes are chosen by the key alone, enemies by Shift and the key, so each table is looked
    // up with its own modifiers.
    for (const BrushKey& binding : BRUSH_KEYS) {
        EXPECT_TRUE(lists_chord(rows, {Modifiers::none, binding.key})) << key_name(binding.key);
    }
    for (const EnemyKey& binding : ENEMY_KEYS) {
        EXPECT_TRUE(lists_chord(rows, {Modifiers::shift, binding.key})) << key_name(binding.key);
    }
    // Each row shows the names of the chords it binds, in their order.
    for (const KeySheetRow& row : rows) {
        size_t from = 0;
        for (const Chord& chord : row.chords) {
            const size_t at = row.keys.find(chord_name(chord), from);
            ASSERT_NE(at, std::string::npos) << row.keys << ": " << chord_name(chord);
            // The next name must begin to the right of where this one began, which is what holds
            // the text to the order of the chords. A row without chords has nothing to check.
            from = at + 1;
        }
    }
}

TEST(KeySheet, NamesAChordByItsModifiersThenItsKey) {
    struct Case {
        Chord chord;
        const char* name;
    };
    // With both modifiers held, Ctrl is written before Shift.
    const Case cases[] = {
        {{Modifiers::none, EditorKey::grave}, "`"},
        {{Modifiers::shift, EditorKey::f5}, "Shift+F5"},
        {{Modifiers::ctrl, EditorKey::delete_key}, "Ctrl+Delete"},
        {{Modifiers::ctrl_shift, UNDO_KEY}, "Ctrl+Shift+Z"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chord_name(c.chord), c.name);
}

TEST(KeySheet, FitsTheWindowAtAnySizeOnAsFewPagesAsItNeeds) {
    SetTraceLogLevel(LOG_ERROR);
    // Static, so it is loaded once and the lambda below can use it without a capture.
    static const Font font = load_measuring_font();
    // Measures at one fixed size, with a tenth of it as letter spacing; the layout scales the
    // result. The copy into a string is needed because raylib reads up to a terminating zero,
    // which a string_view need not have.
    const MeasureFn measure = [](std::string_view text) {
        return MeasureTextEx(font, std::string(text).c_str(), KEY_SHEET_MEASURED_SIZE,
                             KEY_SHEET_MEASURED_SIZE / 10);
    };
    const std::vector<KeySheetRow> rows = key_sheet_rows();
    struct Case {
        float width, height;
        int most_pages;  // at most
    };
    // The page counts are upper limits, so a layout that packs the rows tighter still passes. They
    // grow as the window shrinks in either direction: 1200 x 260 is short and 260 x 900 narrow,
    // and both are allowed 6.
    const Case cases[] = {
        {3840, 2160, 1}, {1920, 1080, 1}, {864, 864, 1}, {640, 480, 3},
        {400, 300, 8},   {1200, 260, 6},  {260, 900, 6}, {240, 240, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const KeySheetLayout layout = layout_key_sheet(rows, c.width, c.height, measure);
        EXPECT_GE(layout.text_size, KEY_SHEET_SMALLEST_TEXT);
        EXPECT_LE(layout.text_size, KEY_SHEET_LARGEST_TEXT);
        EXPECT_LE(layout.pages, c.most_pages);
        // Turns a measured width into one at the chosen text size: at half the measured size s is
        // 0.5, and a text measured 200 wide takes 100.
        const float s = layout.text_size / KEY_SHEET_MEASURED_SIZE;
        std::vector<int> on_page(size_t(layout.pages));
        for (size_t i = 0; i < rows.size(); ++i) {
            const KeySheetPlace place = place_key_sheet_row(layout, i);
            // Assertions, because the page is used as an index into on_page just below.
            ASSERT_GE(place.page, 0);
            ASSERT_LT(place.page, layout.pages);
            ++on_page[size_t(place.page)];
            // The row's text, keys and action, lies inside the window.
            const float right = std::max(place.x + measure(rows[i].keys).x * s,
                                         place.x + layout.action_x + measure(rows[i].action).x * s +
                                             (rows[i].tile ? 1.5f * layout.text_size : 0));
            // The 0.01 here and in the checks below allows for float rounding at the edges. A row
            // with a tile also needs one and a half text sizes after its action for the picture,
            // which right includes.
            EXPECT_GE(place.x, KEY_SHEET_MARGIN - 0.01f) << i;
            EXPECT_LE(right, c.width - KEY_SHEET_MARGIN + 0.01f) << i;
            EXPECT_GE(place.y, layout.title_height) << i;
            EXPECT_LE(place.y + layout.row_height, c.height - KEY_SHEET_MARGIN + 0.01f) << i;
            // Rows on one page never overlap: a later row is below or in a later column.
            if (i > 0) {
                const KeySheetPlace before = place_key_sheet_row(layout, i - 1);
                if (before.page == place.page) {
                    // The first row of a new column is higher up than the row before it, so there
                    // only the test on x can hold; within a column it is the test on y.
                    EXPECT_TRUE(place.y >= before.y + layout.row_height ||
                                place.x >= before.x + layout.column_width)
                        << i;
                }
            }
        }
        // Catches a layout that counts a page too many, which could still be within the case's
        // limit.
        for (int count : on_page)
            EXPECT_GT(count, 0) << "no empty page";
    }
}

}  // namespace
