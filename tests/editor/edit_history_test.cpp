// Undo and redo through whole editor frames, headless: Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z
// against strokes, row and column operations, placements and Backspace removals.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "editor/ops/edit_history.h"
#include "editor/ops/editor_camera.h"
#include "editor/ops/editor_frame.h"
#include "editor/ops/editor_keys.h"
#include "editor/ops/editor_state.h"
#include "editor_driving.h"
#include "level/read_level.h"
#include "level/write_level.h"

namespace {

using K = EditorKey;

struct Frame {
    std::vector<K> pressed = {};
    std::vector<K> held = {};  // down since an earlier frame
    GridPos mouse = {};
    bool button = false;
};

EditorInput input_of(const Frame& frame) {
    EditorInput in = editor_input(frame.pressed, frame.held, over(frame.mouse));
    in.left_button = frame.button;
    return in;
}

void run(EditorState& state, const Frame& frame) {
    run_frame(state, input_of(frame));
}

const Frame UNDO{{K::z}, {K::left_control}};
const Frame REDO{{K::y}, {K::right_control}};
const Frame SHIFT_REDO{{K::z}, {K::left_control, K::left_shift}};

// A level with entries where row and column operations are ambiguous to reverse: on row and
// column 0, two on one cell, beside a line that gets deleted; and fields the editor keeps.
EditorState busy_level() {
    Level level;
    for (uint16_t r = 0; r < 8; ++r) {
        TileRow row;
        for (uint16_t c = 0; c < 9; ++c)
            row.push_back(TileKind((r * 9 + c) % TILE_KIND_COUNT));
        level.tiles.push_back(row);
    }
    level.start = {0, 0};
    level.finish = {{0, 1}, {1, 0}, {3, 3}};
    level.carrots = {{3, 3}, {2, 3}, {3, 2}, {3, 3}, {7, 8}};
    level.enemies = {{{3, 3}, EnemyKind::turret}, {{0, 0}, EnemyKind::boss}};
    level.start_dialogue = {{"Hi", GridPos{3, 3}}};
    level.timed_spawns = {{4, {{3, 3}, EnemyKind::jumper}}};
    level.timer = 30;
    return editor_state_for("busy.json", level);
}

// A file whose rows differ in length: the editor pads it when it opens it.
EditorState ragged_file() {
    Result<ParsedLevel> level =
        read_level(R"({"tiles":[["grass"],["dirt","rock","wood"],[]],"start":{"row":2,"col":1},)"
                   R"("finish":[{"row":1,"col":2}],"carrots":[],"enemies":[],"start_dialogue":[],)"
                   R"("player_type":"nibly","timed_spawns":[],"timer":null})");
    EXPECT_TRUE(level.has_value());
    return editor_state_for("ragged.json", std::move(*level));
}

// Random frames as an author makes them: strokes, brush changes, row and column operations,
// placements, Backspace, selections with their edits, and now and then an undo or redo.
class RandomEdits {
  public:
    explicit RandomEdits(uint32_t seed) : random_(seed) {}

    void edit(EditorState& state) {
        const GridPos cell = some_cell(state);
        switch (pick(10)) {
            case 0:
            case 1:
                stroke(state);
                break;
            case 2:
                run(state, Frame{{BRUSH_KEYS[pick(BRUSH_KEYS.size())].key}, {}, cell});
                break;
            case 3: {
                static constexpr K arrows[] = {K::right, K::left, K::down, K::up};
                run(state, Frame{{arrows[pick(4)]}, {K::left_shift}, cell});
                break;
            }
            case 4:
            case 5: {
                static constexpr K places[] = {K::grave, K::one, K::two, K::three, K::four,
                                               K::five,  K::b,   K::z,   K::c};
                run(state, Frame{{places[pick(9)]}, {K::right_shift}, cell});
                break;
            }
            case 6:
                run(state, Frame{{K::backspace}, {}, entry_cell(state)});
                break;
            case 7:
                run(state, UNDO);
                break;
            case 8:
                selection(state);
                break;
            default:
                run(state, pick(2) ? REDO : SHIFT_REDO);
                break;
        }
    }

  private:
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

    GridPos some_cell(const EditorState& state) {
        return {uint16_t(pick(grid_height(state) + 1)), uint16_t(pick(grid_width(state) + 1))};
    }

    // Often a cell that holds something, so Backspace removes entries.
    GridPos entry_cell(const EditorState& state) {
        const Level& level = state.level;
        if (!level.carrots.empty() && pick(2)) return level.carrots[pick(level.carrots.size())];
        if (!level.enemies.empty() && pick(2)) return level.enemies[pick(level.enemies.size())].pos;
        return some_cell(state);
    }

    // Button down over a few cells (a brush key pressed on the way at times), then up.
    void stroke(EditorState& state) {
        const size_t frames = 1 + pick(6);
        for (size_t i = 0; i < frames; ++i) {
            Frame frame{{}, {}, some_cell(state), true};
            if (pick(4) == 0) frame.pressed = {K::seven};
            run(state, frame);
        }
        run(state, Frame{});
    }

    // Now and then a Ctrl drag, then a copy, cut, paste, fill, clear or drop.
    void selection(EditorState& state) {
        if (pick(2)) {
            run(state, Frame{{}, {K::left_control}, some_cell(state), true});
            run(state, Frame{{}, {K::left_control}, some_cell(state), true});
            run(state, Frame{});
        }
        static constexpr K commands[] = {K::c, K::x, K::v, K::v, K::f};
        switch (pick(3)) {
            case 0:
                run(state, Frame{{K::delete_key}});
                break;
            case 1:
                run(state, Frame{{K::escape}});
                break;
            default:
                run(state, Frame{{commands[pick(5)]}, {K::right_control}, some_cell(state)});
                break;
        }
    }

    std::mt19937 random_;
};

struct SequenceCase {
    const char* name;
    EditorState (*level)();
    uint32_t seed;
    int edits;
};

void PrintTo(const SequenceCase& c, std::ostream* out) {
    *out << c.name;
}

EditorState new_level() {
    return new_editor_state("new.json");
}

class UndoEverything : public testing::TestWithParam<SequenceCase> {};

// Undoing every step gives the level as opened, byte for byte; redoing them all gives the
// bytes from before the undo.
TEST_P(UndoEverything, GivesTheOpenedBytesAndRedoingAllGivesTheEditedBytes) {
    const SequenceCase& c = GetParam();
    EditorState state = c.level();
    const std::string opened = saved_bytes(state);
    RandomEdits edits(c.seed);
    for (int i = 0; i < c.edits; ++i)
        edits.edit(state);
    // Leave the random state with no redo steps pending, so redo-all is well defined.
    while (can_redo(state.history))
        run(state, REDO);
    const std::string edited = saved_bytes(state);
    const size_t steps = state.history.steps.size();
    ASSERT_GT(steps, 5u) << "too few steps to test anything";

    EXPECT_EQ(undo_all(state), steps);
    EXPECT_EQ(saved_bytes(state), opened);
    run(state, UNDO);  // nothing left to undo: nothing changes
    EXPECT_EQ(saved_bytes(state), opened);

    size_t redone = 0;
    while (can_redo(state.history)) {
        run(state, redone % 2 ? REDO : SHIFT_REDO);
        ++redone;
    }
    EXPECT_EQ(redone, steps);
    EXPECT_EQ(saved_bytes(state), edited);
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoEverything,
                         testing::Values(SequenceCase{"new_a", new_level, 1, 120},
                                         SequenceCase{"new_b", new_level, 2, 300},
                                         SequenceCase{"busy_a", busy_level, 3, 120},
                                         SequenceCase{"busy_b", busy_level, 4, 300},
                                         SequenceCase{"busy_c", busy_level, 5, 600},
                                         SequenceCase{"ragged_a", ragged_file, 6, 120},
                                         SequenceCase{"ragged_b", ragged_file, 7, 300}),
                         [](const testing::TestParamInfo<SequenceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(EditHistory, AStrokeIsOneStepFromButtonDownToButtonUpAndAStrokeChangingNothingIsNone) {
    EditorState state = new_level();
    const std::string opened = saved_bytes(state);
    // Air painted with air: no step at all.
    run(state, Frame{{K::grave}});
    run(state, Frame{{}, {}, {1, 1}, true});
    run(state, Frame{{}, {}, {1, 2}, true});
    run(state, Frame{});
    EXPECT_FALSE(can_undo(state.history));

    run(state, Frame{{K::one}});  // grass
    for (uint16_t col = 0; col < 5; ++col)
        run(state, Frame{{}, {}, {2, col}, true});
    // Dirt chosen with the button held (painting comes first in a frame), then painted over
    // the last cell in the same stroke.
    run(state, Frame{{K::seven}, {}, {2, 4}, true});
    run(state, Frame{{}, {}, {2, 4}, true});
    run(state, Frame{});
    run(state, Frame{{}, {}, {5, 5}, true});  // a second stroke
    run(state, Frame{});
    EXPECT_EQ(state.history.steps.size(), 2u);

    run(state, UNDO);
    EXPECT_EQ(state.level.tiles[5][5], TileKind::air);
    EXPECT_EQ(state.level.tiles[2][4], TileKind::dirt);
    EXPECT_EQ(state.history.changed, (std::vector<CellRect>{{5, 6, 5, 6}}));
    run(state, UNDO);
    EXPECT_EQ(saved_bytes(state), opened);
    EXPECT_EQ(state.history.changed.size(), 5u) << "each cell of the stroke once";
    run(state, REDO);
    EXPECT_EQ(state.level.tiles[2][0], TileKind::grass);
    EXPECT_EQ(state.level.tiles[2][4], TileKind::dirt);
}

// Ctrl makes the letter and digit keys commands: no brush, no placement, only undo and redo.
TEST(EditHistory, WithCtrlTheLetterAndDigitKeysChooseNoBrushAndPlaceNothing) {
    const struct {
        const char* name;
        Frame frame;
    } cases[] = {
        {"Ctrl+Z", UNDO},
        {"Ctrl+Y", REDO},
        {"Ctrl+Shift+Z", SHIFT_REDO},
        {"Ctrl+Shift+C", {{K::c}, {K::left_control, K::left_shift}}},
        {"Ctrl+Shift+B", {{K::b}, {K::right_control, K::right_shift}, {4, 4}}},
        {"Ctrl+Shift+1", {{K::one}, {K::left_control, K::left_shift}}},
        {"Ctrl+7", {{K::seven}, {K::left_control}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState state = busy_level();
        state.brush = TileKind::rock;
        const std::string before = saved_bytes(state);
        run(state, c.frame);
        EXPECT_EQ(state.brush, TileKind::rock);
        EXPECT_EQ(saved_bytes(state), before);
        EXPECT_FALSE(can_undo(state.history));
    }
}

TEST(EditHistory, WithoutCtrlTheKeysKeepTheirMeaning) {
    EditorState state = new_level();
    run(state, Frame{{K::z}});
    EXPECT_EQ(state.brush, TileKind::nibly_2_left);
    run(state, Frame{{K::y}});
    EXPECT_EQ(state.brush, TileKind::tree_top_right);
    run(state, Frame{{K::z}, {K::left_shift}, {3, 4}});
    EXPECT_EQ(state.level.finish, (std::vector<GridPos>{{3, 4}}));
    run(state, UNDO);
    EXPECT_TRUE(state.level.finish.empty());
    EXPECT_EQ(state.history.changed, (std::vector<CellRect>{{3, 4, 4, 5}}));
}

// Each kind of step undone alone puts back exactly the level from before it, list order
// included, and redone gives exactly the level after it.
TEST(EditHistory, EachKindOfEditUndoesToTheExactLevelBeforeIt) {
    const struct {
        const char* name;
        Frame frame;
    } cases[] = {
        {"delete column 0", {{K::left}, {K::left_shift}, {0, 0}}},
        {"delete column 3", {{K::left}, {K::left_shift}, {2, 3}}},
        {"delete row 0", {{K::up}, {K::left_shift}, {0, 5}}},
        {"delete row 3", {{K::up}, {K::left_shift}, {3, 5}}},
        {"duplicate column 3", {{K::right}, {K::left_shift}, {1, 3}}},
        {"duplicate row 0", {{K::down}, {K::left_shift}, {0, 1}}},
        {"duplicate the last row", {{K::down}, {K::left_shift}, {7, 1}}},
        {"Backspace on (3, 3)", {{K::backspace}, {}, {3, 3}}},
        {"move the start", {{K::b}, {K::left_shift}, {6, 2}}},
        {"add a turret", {{K::five}, {K::left_shift}, {3, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState state = busy_level();
        const Level before = state.level;
        run(state, c.frame);
        const Level after = state.level;
        ASSERT_FALSE(after == before) << "the edit changed nothing";
        ASSERT_EQ(state.history.steps.size(), 1u);
        run(state, UNDO);
        EXPECT_TRUE(state.level == before);
        EXPECT_FALSE(state.history.changed.empty());
        run(state, REDO);
        EXPECT_TRUE(state.level == after);
    }
}

TEST(EditHistory, EditsThatChangeNothingAreNoSteps) {
    EditorState state = new_editor_state("one.json");
    state.level.tiles = {TileRow{TileKind::air}};
    run(state, Frame{{K::up}, {K::left_shift}});    // the last row stays
    run(state, Frame{{K::left}, {K::left_shift}});  // the last column stays
    run(state, Frame{{K::b}, {K::left_shift}});     // the start is there already
    run(state, Frame{{K::backspace}});              // nothing on the cell
    EXPECT_FALSE(can_undo(state.history));
}

TEST(EditHistory, ANewEditAfterAnUndoDropsTheStepsThatCouldBeRedone) {
    EditorState state = new_level();
    run(state, Frame{{K::c}, {K::left_shift}, {1, 1}});
    run(state, Frame{{K::c}, {K::left_shift}, {2, 2}});
    run(state, UNDO);
    run(state, Frame{{K::z}, {K::left_shift}, {3, 3}});
    EXPECT_FALSE(can_redo(state.history));
    run(state, REDO);
    EXPECT_EQ(state.level.carrots, (std::vector<GridPos>{{1, 1}}));
    EXPECT_EQ(state.level.finish, (std::vector<GridPos>{{3, 3}}));
    EXPECT_EQ(state.history.steps.size(), 2u);
}

// Painting on while Ctrl+Z is pressed: the stroke so far is undone, and the cells painted
// after it, once Ctrl is up again, are a stroke of their own.
TEST(EditHistory, AnUndoDuringAStrokeEndsItAndPaintingOnStartsANewOne) {
    EditorState state = new_level();
    run(state, Frame{{}, {}, {1, 1}, true});
    run(state, Frame{{K::z}, {K::left_control}, {1, 2}, true});
    EXPECT_EQ(state.level.tiles[1][1], TileKind::air);
    EXPECT_EQ(state.level.tiles[1][2], TileKind::air);
    run(state, Frame{{}, {}, {1, 3}, true});
    run(state, Frame{});
    EXPECT_EQ(state.level.tiles[1][3], TileKind::grass);
    EXPECT_EQ(state.history.steps.size(), 1u);
    EXPECT_FALSE(can_redo(state.history));
}

// The bound: beyond the step cap or the byte budget the oldest steps go, and what remains
// still undoes to the level the oldest kept step started from.
TEST(EditHistory, TheOldestStepsGoBeyondTheStepCapAndTheByteBudget) {
    EditorState state = new_editor_state("many.json");
    state.level.tiles = {TileRow(1, TileKind::air)};
    for (size_t i = 0; i < HISTORY_MAX_STEPS + 50; ++i)
        run(state, Frame{{K::c}, {K::left_shift}});
    EXPECT_EQ(state.history.steps.size(), HISTORY_MAX_STEPS);
    undo_all(state);
    EXPECT_EQ(state.level.carrots.size(), 50u);

    EditHistory history;
    const size_t cells_per_step = (HISTORY_MAX_BYTES / 10) / sizeof(PaintedCell);
    for (int i = 0; i < 25; ++i) {
        PaintStroke stroke;
        stroke.cells.resize(cells_per_step);
        push_step(history, std::move(stroke));
        EXPECT_LE(history.bytes, HISTORY_MAX_BYTES);
    }
    EXPECT_EQ(history.steps.size(), 9u);
    size_t counted = 0;
    for (const EditStep& step : history.steps)
        counted += step_bytes(step);
    EXPECT_EQ(history.bytes, counted);
}

// 1,000 row operations on a 1000 x 1000 grid stay well inside the budget: a duplicated row
// costs no tiles and a deleted one only its own.
TEST(EditHistory, RowOperationsOnALargeGridKeepNoCopyOfTheGrid) {
    EditorState state = new_editor_state("large.json");
    state.level.tiles.assign(1000, TileRow(1000, TileKind::dirt));
    for (int i = 0; i < 500; ++i) {
        run(state, Frame{{K::down}, {K::left_shift}, {3, 3}});
        run(state, Frame{{K::up}, {K::left_shift}, {3, 3}});
    }
    EXPECT_EQ(state.history.steps.size(), 1000u);
    EXPECT_LT(state.history.bytes, 1000u * (1000 + 200));
}

}  // namespace
