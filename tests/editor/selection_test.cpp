// The selection and its edits through whole editor frames, headless: marking with Ctrl and
// the left button, Ctrl+C, Ctrl+X, Ctrl+V, Delete, Ctrl+F and Escape on small fixture grids,
// each edit undone and redone against the level's bytes; the flood fill on the shapes that
// matter; the piece's clipboard text.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "editor/ops/edit_history.h"
#include "editor/ops/editor_frame.h"
#include "editor/ops/editor_keys.h"
#include "editor/ops/editor_state.h"
#include "editor/ops/flood_fill.h"
#include "editor/ops/piece_text.h"
#include "editor/ops/selection.h"
#include "editor_driving.h"
#include "level/write_level.h"

namespace {

using K = EditorKey;

// Map letters for fixture grids.
TileKind tile_of(char letter) {
    // Letters without a case of their own become air. The maps' '.' relies on this, and a mistyped
    // letter turns into air just as quietly.
    switch (letter) {
        case '#':
            return TileKind::grass;
        case 'd':
            return TileKind::dirt;
        case 'r':
            return TileKind::rock;
        case 'w':
            return TileKind::wood;
        default:
            return TileKind::air;
    }
}

// Each string is one row and each letter one cell, so tiles are indexed [row][col]. Row lengths
// are not compared, so a map with a short line gives a ragged grid.
std::vector<TileRow> grid_of(const std::vector<std::string>& map) {
    std::vector<TileRow> tiles;
    for (const std::string& line : map) {
        TileRow row;
        for (char letter : line)
            row.push_back(tile_of(letter));
        tiles.push_back(row);
    }
    return tiles;
}

// The fixture: a few kinds, and finish cells, carrots and enemies inside and outside the
// rectangles the cases select, with the start inside one of them.
Level fixture() {
    Level level;
    level.tiles = grid_of({
        "..#...",
        ".d#r..",
        ".ddr#.",
        "######",
        "r....r",
    });
    // Positions are {row, col}. The start lies inside the rectangle (1,1) to (2,2) that most edit
    // cases mark, so a Delete or cut that also took the start would show in the saved bytes.
    level.start = {1, 1};
    level.finish = {{0, 0}, {2, 2}};
    level.carrots = {{1, 2}, {4, 1}};
    // The crawler is inside the marked rectangle and travels with the piece. The turret is outside
    // it, on a cell that the paste at (3,3) covers, so that case can show a thing being replaced.
    level.enemies = {{{2, 1}, EnemyKind::crawler}, {{4, 4}, EnemyKind::turret}};
    // This spawn also sits at (1,1), inside the marked rectangle. with() never changes it, so
    // every edit case requires that cutting, clearing and pasting leave timed spawns alone.
    level.timed_spawns = {{3, {{1, 1}, EnemyKind::jumper}}};
    level.timer = 40;
    return level;
}

// One editor frame in short form. The mouse is given as a grid cell, and the defaults mean no key,
// button up and an empty clipboard, so a bare {} is a frame that lets go of everything.
struct Frame {
    std::vector<K> pressed = {};
    std::vector<K> held = {};  // down since an earlier frame
    GridPos mouse = {};
    bool button = false;
    std::string clipboard = {};
};

// over() turns the cell into the mouse input that the editor expects, so the cases never deal with
// screen coordinates.
EditorInput input_of(const Frame& frame) {
    EditorInput in = editor_input(frame.pressed, frame.held, over(frame.mouse));
    in.left_button = frame.button;
    in.clipboard = frame.clipboard;
    return in;
}

// Runs one frame through the same entry point for every case. An error is recorded with EXPECT
// because ASSERT cannot be used in a function that returns a value; the caller then goes on with
// an empty result.
EditorFrameResult run(EditorState& state, const Frame& frame) {
    Result<EditorFrameResult> result = update_editor(state, input_of(frame));
    EXPECT_TRUE(result.has_value());
    return result ? *result : EditorFrameResult{};
}

// Ctrl with the left button from `from` to `to`, then the button up.
std::vector<Frame> select(GridPos from, GridPos to) {
    // The button goes down on one cell, is still down on the other, and is up in the last frame.
    // Without that last frame the button would still be down when the next key arrives, and the
    // drag would not have ended.
    return {{{}, {K::left_control}, from, true},
            {{}, {K::left_control}, to, true},
            {{}, {}, to, false}};
}
// Ctrl counts as held from an earlier frame, and only the key itself is newly pressed. With no
// position given the cursor is on cell (0,0), which matters for keys that act at the cursor, such
// as paste and flood fill.
Frame ctrl(K key, GridPos mouse = {}) {
    return {{key}, {K::left_control}, mouse};
}
Frame press(K key, GridPos mouse = {}) {
    return {{key}, {}, mouse};
}

// The first list is taken by value, so a shared prefix such as `middle` can be extended by many
// cases without being changed itself.
std::vector<Frame> then(std::vector<Frame> frames, const std::vector<Frame>& more) {
    frames.insert(frames.end(), more.begin(), more.end());
    return frames;
}

const Frame UNDO{{K::z}, {K::left_control}};
const Frame REDO{{K::y}, {K::left_control}};

// The last step that the frames record has to be the edit under check, because the test undoes and
// redoes that one and compares the level on both sides of it.
struct EditCase {
    const char* name;
    std::vector<Frame> frames;
    Level expected;  // the level after the frames
    // A CellRect is {first row, end row, first column, end column} with the ends left out. Marking
    // (1,1) to (2,2) therefore gives {1, 3, 1, 3}.
    std::optional<CellRect> selected_after;
};

// Only the tiles and the three lists are replaced; the start, the timed spawns and the timer stay
// as in fixture(). The order within the lists counts, since the levels are compared as saved
// bytes. Pasted things are therefore listed after those that were there already.
Level with(std::vector<std::string> map, std::vector<GridPos> finish, std::vector<GridPos> carrots,
           std::vector<EnemySpawn> enemies) {
    Level level = fixture();
    level.tiles = grid_of(map);
    level.finish = std::move(finish);
    level.carrots = std::move(carrots);
    level.enemies = std::move(enemies);
    return level;
}

const EnemySpawn CRAWLER_2_1{{2, 1}, EnemyKind::crawler};
const EnemySpawn TURRET_4_4{{4, 4}, EnemyKind::turret};

std::vector<EditCase> edit_cases() {
    // The piece that most cases work on: dirt and grass above dirt and dirt, with a carrot at
    // (0,1), the crawler at (1,0) and a finish cell at (1,1), counted from its top left corner.
    const std::vector<Frame> middle = select({1, 1}, {2, 2});
    // Pasted at (3,3), the piece puts its carrot on (3,4), its crawler on (4,3) and its finish on
    // (4,4), where the turret goes. Pasted at (4,5), only its top left cell is in the 5 by 6 grid:
    // one dirt tile lands, the things fall outside, and the selection is cut down to that cell. In
    // the fill cases, U has chosen rock and D wood as the brush.
    return {
        {"Delete clears the tiles and the things on the cells, not the start",
         then(middle, {press(K::delete_key, {0, 5})}),
         with({"..#...", "...r..", "...r#.", "######", "r....r"}, {{0, 0}}, {{4, 1}}, {TURRET_4_4}),
         CellRect{1, 3, 1, 3}},
        {"Ctrl+X cuts as Delete clears", then(middle, {ctrl(K::x, {0, 5})}),
         with({"..#...", "...r..", "...r#.", "######", "r....r"}, {{0, 0}}, {{4, 1}}, {TURRET_4_4}),
         CellRect{1, 3, 1, 3}},
        {"a drag from the bottom right to the top left selects the same cells",
         then(select({2, 2}, {1, 1}), {press(K::delete_key)}),
         with({"..#...", "...r..", "...r#.", "######", "r....r"}, {{0, 0}}, {{4, 1}}, {TURRET_4_4}),
         CellRect{1, 3, 1, 3}},
        {"Ctrl+V pastes the copy at the cursor: its tiles and things replace the cells' own",
         then(middle, {ctrl(K::c), ctrl(K::v, {3, 3})}),
         with({"..#...", ".d#r..", ".ddr#.", "###d##", "r..ddr"}, {{0, 0}, {2, 2}, {4, 4}},
              {{1, 2}, {4, 1}, {3, 4}}, {CRAWLER_2_1, {{4, 3}, EnemyKind::crawler}}),
         CellRect{3, 5, 3, 5}},
        {"cells and things past the grid's edges are not pasted",
         then(middle, {ctrl(K::c), ctrl(K::v, {4, 5})}),
         with({"..#...", ".d#r..", ".ddr#.", "######", "r....d"}, {{0, 0}, {2, 2}},
              {{1, 2}, {4, 1}}, {CRAWLER_2_1, TURRET_4_4}),
         CellRect{4, 5, 5, 6}},
        {"a cut piece moves: cut, then pasted elsewhere",
         then(middle, {ctrl(K::x), UNDO, REDO, ctrl(K::v, {0, 4})}),
         with({"..#.d#", "...rdd", "...r#.", "######", "r....r"}, {{0, 0}, {1, 5}},
              {{4, 1}, {0, 5}}, {TURRET_4_4, {{1, 4}, EnemyKind::crawler}}),
         CellRect{0, 2, 4, 6}},
        {"a piece from the clipboard's text, as another editor wrote it",
         {{{K::v},
           {K::left_control},
           {0, 0},
           false,
           R"({"tovekin_piece":1,"tiles":[["wood","wood"]],"carrots":[{"row":0,"col":1}]})"}},
         with({"ww#...", ".d#r..", ".ddr#.", "######", "r....r"}, {{2, 2}},
              {{1, 2}, {4, 1}, {0, 1}}, {CRAWLER_2_1, TURRET_4_4}),
         CellRect{0, 1, 0, 2}},
        {"Ctrl+F fills the selection with the brush and leaves the things",
         then(middle, {press(K::u), ctrl(K::f)}),
         with({"..#...", ".rrr..", ".rrr#.", "######", "r....r"}, {{0, 0}, {2, 2}},
              {{1, 2}, {4, 1}}, {CRAWLER_2_1, TURRET_4_4}),
         CellRect{1, 3, 1, 3}},
        {"Ctrl+F with nothing selected fills the cursor's connected cells of its kind",
         {press(K::d), ctrl(K::f, {2, 1})},
         with({"..#...", ".w#r..", ".wwr#.", "######", "r....r"}, {{0, 0}, {2, 2}},
              {{1, 2}, {4, 1}}, {CRAWLER_2_1, TURRET_4_4}),
         std::nullopt},
        {"after Escape there is no selection: Ctrl+F flood-fills",
         then(middle, {press(K::escape), press(K::d), ctrl(K::f, {0, 0})}),
         with({"ww#...", "wd#r..", "wddr#.", "######", "r....r"}, {{0, 0}, {2, 2}},
              {{1, 2}, {4, 1}}, {CRAWLER_2_1, TURRET_4_4}),
         std::nullopt},
    };
}

class SelectionEdit : public testing::TestWithParam<EditCase> {};

// The edit gives the expected level; it is one step, whose undo gives the bytes from before
// it and whose redo gives the bytes after it again.
TEST_P(SelectionEdit, GivesTheExpectedLevelAndUndoesAndRedoesToTheBytes) {
    const EditCase& c = GetParam();
    EditorState state = editor_state_for("fixture.json", fixture());
    // Starts with the untouched level and gains an entry after each frame that adds a step. The
    // last entry is therefore the present level, and the one before it is the level before the
    // latest step.
    std::vector<std::string> before_each_step{saved_bytes(state.level)};
    for (const Frame& frame : c.frames) {
        // Undone steps stay in the list until they are dropped, so the steps in force are the size
        // less `undone`. An undo lowers this number and adds no entry; a redo raises it and adds
        // one. Cut, undo, redo, paste gives start, cut, cut, pasted, and the last but one is still
        // the level before the paste.
        const size_t steps = state.history.steps.size() - state.history.undone;
        run(state, frame);
        if (state.history.steps.size() - state.history.undone > steps) {
            before_each_step.push_back(saved_bytes(state.level));
        }
    }
    // Comparing the saved documents covers whatever the writer puts out, including the parts of
    // the level that the edit must not touch.
    EXPECT_EQ(saved_bytes(state.level), saved_bytes(c.expected));
    EXPECT_EQ(selected_cells(state), c.selected_after);

    const std::string after = saved_bytes(state.level);
    // This has to stop the test. With no step recorded the list holds a single entry, and the
    // index size() - 2 below would wrap round to a huge number.
    ASSERT_TRUE(can_undo(state.history));
    run(state, UNDO);
    const std::string undone = saved_bytes(state.level);
    EXPECT_EQ(undone, before_each_step[before_each_step.size() - 2]);
    // Keeps a case from passing when its last step changed nothing, since undo and redo would then
    // agree trivially.
    EXPECT_NE(undone, after);
    EXPECT_FALSE(state.history.changed.empty()) << "the undo marks the cells it changed";
    run(state, REDO);
    EXPECT_EQ(saved_bytes(state.level), after);
    // Cases with several steps, such as cut and paste, must unwind through all of them to the
    // starting level, not just through the last one.
    undo_all(state);
    EXPECT_EQ(saved_bytes(state.level), saved_bytes(fixture()));
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectionEdit, testing::ValuesIn(edit_cases()),
                         [](const testing::TestParamInfo<EditCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and each must be unique. "Ctrl+X cuts as Delete clears"
                             // becomes Ctrl_X_cuts_as_Delete_clears, so two case names must differ
                             // in more than punctuation.
                             std::string name;
                             // The cast keeps the argument of isalnum in the range of unsigned
                             // char; a negative char would be undefined behaviour.
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(uint8_t(*c)) ? *c : '_';
                             return name;
                         });

// Frames that change nothing record nothing: the level's bytes and the history stay.
TEST(Selection, FramesThatChangeNothingRecordNoStep) {
    // Several cases depend on row 3 being all grass and free of things. The stroke starts there,
    // so its one frame without Ctrl paints grass on grass, and the later frames would paint air
    // cells if Ctrl did not stop them. Copying the row onto itself likewise leaves each cell as it
    // was.
    const struct {
        const char* name;
        std::vector<Frame> frames;
    } cases[] = {
        {"a Ctrl drag paints nothing", select({0, 0}, {4, 5})},
        {"Ctrl held during a stroke paints nothing",
         {{{}, {}, {3, 0}, true},
          {{}, {K::left_control}, {0, 0}, true},
          {{}, {K::left_control}, {0, 1}, true},
          {}}},
        {"Ctrl+C copies and changes nothing", then(select({0, 0}, {4, 5}), {ctrl(K::c)})},
        {"Delete without a selection", {press(K::delete_key, {1, 1})}},
        {"Delete after Escape",
         then(select({0, 0}, {4, 5}), {press(K::escape), press(K::delete_key)})},
        {"Ctrl+X without a selection", {ctrl(K::x, {1, 1})}},
        {"Ctrl+V with nothing copied", {ctrl(K::v, {1, 1})}},
        {"Ctrl+V of a text that is no piece",
         {{{K::v}, {K::left_control}, {1, 1}, false, "hello, world"}}},
        {"Ctrl+V of the same cells onto themselves, with no things",
         then(select({3, 0}, {3, 5}), {ctrl(K::c), ctrl(K::v, {3, 0})})},
        {"Ctrl+F on cells of the brush's kind", {ctrl(K::f, {3, 2})}},
        {"F alone chooses the brush and fills nothing",
         then(select({0, 0}, {1, 1}), {press(K::f)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState state = editor_state_for("fixture.json", fixture());
        // Grass is set here because the stroke at (3,0) and the fill at (3,2) change nothing only
        // while the brush matches row 3.
        state.brush = TileKind::grass;
        for (const Frame& frame : c.frames)
            run(state, frame);
        EXPECT_EQ(saved_bytes(state.level), saved_bytes(fixture()));
        // Equal bytes are not enough: a step that changes nothing would still cost the user an
        // undo that seems to do nothing.
        EXPECT_FALSE(can_undo(state.history));
    }
}

// A copy or a cut hands the piece's text to the window code for the system clipboard; the
// text reads back as the piece, and nothing else asks for the clipboard.
TEST(Selection, CopyAndCutGiveThePieceTextForTheClipboard) {
    EditorState state = editor_state_for("fixture.json", fixture());
    for (const Frame& frame : select({1, 1}, {2, 2}))
        EXPECT_FALSE(run(state, frame).clipboard_text.has_value());
    const EditorFrameResult copied = run(state, ctrl(K::c));
    ASSERT_TRUE(copied.clipboard_text.has_value());
    // Positions are counted from the piece's top left corner, so the carrot at (1,2) in the level
    // is written as row 0, column 1. The start and the timed spawn at (1,1) are inside the marked
    // cells but not part of the piece.
    EXPECT_EQ(*copied.clipboard_text,
              R"({"tovekin_piece":1,"tiles":[["dirt","grass"],["dirt","dirt"]],)"
              R"("finish":[{"row":1,"col":1}],"carrots":[{"row":0,"col":1}],)"
              R"("enemies":[{"pos":{"row":1,"col":0},"type":"crawler"}]})");
    // The copy left both the level and the selection as they were, so the cut takes the same cells
    // and must give the same text.
    const EditorFrameResult cut = run(state, ctrl(K::x));
    EXPECT_EQ(cut.clipboard_text, copied.clipboard_text);
    EXPECT_FALSE(run(state, ctrl(K::v, {3, 3})).clipboard_text.has_value());

    // Pasted in another editor through the text alone.
    EditorState other = new_editor_state("other.json");
    // This editor has copied nothing itself, so the piece can only come from the frame's clipboard
    // text. The right Ctrl key is used here, where the helpers use the left one.
    run(other, {{K::v}, {K::right_control}, {5, 5}, false, *copied.clipboard_text});
    // Piece cell (1,0) lands at (5 + 1, 5 + 0) and piece cell (0,1) at (5, 6). Checking both shows
    // that rows and columns are not swapped on the way through the text.
    EXPECT_EQ(other.level.tiles[6][5], TileKind::dirt);
    EXPECT_EQ(other.level.tiles[5][6], TileKind::grass);
    EXPECT_EQ(other.level.finish, (std::vector<GridPos>{{6, 6}}));
    EXPECT_EQ(other.level.carrots, (std::vector<GridPos>{{5, 6}}));
    EXPECT_EQ(other.level.enemies, (std::vector<EnemySpawn>{{{6, 5}, EnemyKind::crawler}}));
}

// The selection follows the grid: cells a row or column operation or an undo took away are
// no longer selected, and nothing is left when none of them is in the grid.
TEST(Selection, OnlyCellsStillInTheGridAreSelected) {
    EditorState state = editor_state_for("fixture.json", fixture());
    // Marks rows 3 and 4, columns 3 to 5, which is {3, 5, 3, 6} before any row goes.
    for (const Frame& frame : select({3, 3}, {4, 5}))
        run(state, frame);
    run(state, {{K::up}, {K::left_shift}, {4, 0}});  // delete the last row
    EXPECT_EQ(selected_cells(state), (CellRect{3, 4, 3, 6}));
    // With this second row gone the grid ends at row 2, so no marked cell is left in it.
    run(state, {{K::up}, {K::left_shift}, {3, 0}});
    EXPECT_EQ(selected_cells(state), std::nullopt);
    // The undo brings row 3 back and its cells count as selected again, so the marked rectangle
    // must not be forgotten while it lies outside the grid.
    run(state, UNDO);
    EXPECT_EQ(selected_cells(state), (CellRect{3, 4, 3, 6}));
}

// --- The flood fill ---------------------------------------------------------------------

struct FloodCase {
    // A grid, the cell where the fill starts, and the grid expected from filling with wood.
    const char* name;
    std::vector<std::string> before;
    GridPos from;
    std::vector<std::string> after;  // with "w" painted
};

TEST(FloodFill, FillsTheConnectedCellsOfTheKindThroughSidesOnly) {
    // In the room cases the walls touch only at sides and corners, so a fill that leaks through
    // corners would be seen. In the corner case the air at (2,2) meets the filled (1,1) only
    // diagonally and must stay air. The winding path and the comb need the fill to turn back and
    // to go up again from a row it reached from above.
    const FloodCase cases[] = {
        {"an enclosed room keeps its inside and outside apart",
         {".....", ".###.", ".#.#.", ".###.", "....."},
         {2, 2},
         {".....", ".###.", ".#w#.", ".###.", "....."}},
        {"the outside of the room, along every edge of the grid",
         {".....", ".###.", ".#.#.", ".###.", "....."},
         {0, 4},
         {"wwwww", "w###w", "w#.#w", "w###w", "wwwww"}},
        {"corners do not join", {"..#", "..#", "##."}, {0, 0}, {"ww#", "ww#", "##."}},
        {"a winding path reached to its end",
         {"....#", "###.#", "....#", ".####", "....."},
         {0, 0},
         {"wwww#", "###w#", "wwww#", "w####", "wwwww"}},
        {"a comb: every tooth from the spine",
         {".#.#.#.", ".#.#.#.", "......."},
         {0, 6},
         {"w#w#w#w", "w#w#w#w", "wwwwwww"}},
        {"the whole grid of one kind", {"ddd", "ddd"}, {1, 2}, {"www", "www"}},
        {"a single cell", {"d"}, {0, 0}, {"w"}},
        {"cells already of the brush's kind: nothing", {"ww.", "w.."}, {0, 0}, {"ww.", "w.."}},
    };
    for (const FloodCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TileRow> tiles = grid_of(c.before);
        // flood_fill paints the grid it is given, so the state before it has to be copied to
        // compare the runs with.
        const std::vector<TileRow> before = tiles;
        const std::vector<TileRun> runs = flood_fill(tiles, c.from, TileKind::wood);
        EXPECT_EQ(tiles, grid_of(c.after));
        // The runs are exactly the cells that changed, each once.
        size_t cells = 0;
        // The runs are painted onto the old grid. A cell that is already wood when a run reaches
        // it was either covered by an earlier run or wood from the start, and neither may happen.
        std::vector<TileRow> marked = before;
        for (const TileRun& run : runs) {
            for (size_t col = run.col; col < run.col + run.length; ++col) {
                EXPECT_NE(marked[run.row][col], TileKind::wood) << "a cell in two runs";
                marked[run.row][col] = TileKind::wood;
                ++cells;
            }
        }
        // Equality here means that no changed cell is missing from the runs; the count below adds
        // that they name no cell that stayed the same.
        EXPECT_EQ(marked, tiles);
        size_t changed = 0;
        for (size_t r = 0; r < tiles.size(); ++r) {
            // Each comparison adds 0 or 1, so `changed` is the number of cells that differ.
            for (size_t col = 0; col < tiles[r].size(); ++col)
                changed += tiles[r][col] != before[r][col];
        }
        EXPECT_EQ(cells, changed);
    }
}

// Against the plainest fill there is, a queue of cells, on random grids of three kinds.
TEST(FloodFill, AgreesWithACellByCellFillOnRandomGrids) {
    // The seed is fixed, so each run of the test sees the same grids and a failing round can be
    // repeated by its number.
    std::mt19937 random(21);
    for (int round = 0; round < 200; ++round) {
        // Sizes run from 1 to 24 each way, which brings in single rows, single columns and single
        // cells.
        const size_t rows = 1 + random() % 24;
        const size_t cols = 1 + random() % 24;
        std::vector<TileRow> tiles(rows, TileRow(cols));
        for (TileRow& row : tiles) {
            for (TileKind& tile : row)
                tile = TileKind(random() % 3);
        }
        const GridPos from{uint16_t(random() % rows), uint16_t(random() % cols)};
        std::vector<TileRow> expected = tiles;
        // The reference fill needs `old` to differ from wood, so wood must not be among the three
        // kinds drawn. Otherwise a painted cell would still match and the queue might never empty.
        const TileKind old = expected[from.row][from.col];
        std::deque<GridPos> queue{from};
        while (!queue.empty()) {
            const GridPos cell = queue.front();
            queue.pop_front();
            // Neighbours can queue the same cell several times. Once painted it no longer matches
            // `old`, so later copies are dropped here, and that is what ends the loop.
            if (expected[cell.row][cell.col] != old) continue;
            expected[cell.row][cell.col] = TileKind::wood;
            // The edge is checked before subtracting, because row 0 less one would wrap to 65535
            // as a uint16_t.
            if (cell.row > 0) queue.push_back({uint16_t(cell.row - 1), cell.col});
            if (cell.row + 1u < rows) queue.push_back({uint16_t(cell.row + 1), cell.col});
            if (cell.col > 0) queue.push_back({cell.row, uint16_t(cell.col - 1)});
            if (cell.col + 1u < cols) queue.push_back({cell.row, uint16_t(cell.col + 1)});
        }
        flood_fill(tiles, from, TileKind::wood);
        ASSERT_EQ(tiles, expected) << "round " << round;
    }
}

// A fill of a whole 1000 x 1000 grid keeps its runs, not a copy of the grid: the history
// holds about what changed, and undoing it gives the grid back.
TEST(FloodFill, AWholeLargeGridCostsTheHistoryItsRunsAlone) {
    EditorState state = new_editor_state("large.json");
    // The grid is set directly and not through an edit, so the history is still empty and the fill
    // below is its first step.
    state.level.tiles.assign(1000, TileRow(1000, TileKind::dirt));
    state.brush = TileKind::rock;
    run(state, ctrl(K::f, {3, 3}));
    EXPECT_EQ(state.level.tiles[999][999], TileKind::rock);
    ASSERT_EQ(state.history.steps.size(), 1u);
    // A row of one kind is one run, so the fill needs 1000 runs, where a copy of the grid would
    // hold a million cells.
    EXPECT_LE(state.history.bytes, 1000 * sizeof(TileRun) + 256);
    run(state, UNDO);
    EXPECT_EQ(state.level.tiles, std::vector<TileRow>(1000, TileRow(1000, TileKind::dirt)));

    // A rectangle fill over mixed kinds keeps one kind per changed cell, no more.
    for (size_t r = 0; r < 1000; ++r)
        state.level.tiles[r][r] = TileKind::air;
    // With a rectangle marked, Ctrl+F fills it whatever kinds it holds. A flood from the cursor at
    // (0,0) would paint that air cell alone, since the diagonal's cells meet only at corners, and
    // (500,500) would stay air.
    for (const Frame& frame : select({0, 0}, {999, 999}))
        run(state, frame);
    run(state, ctrl(K::f));
    EXPECT_EQ(state.level.tiles[500][500], TileKind::rock);
    // Still one step: the first fill was undone, and recording a new step drops what could have
    // been redone.
    ASSERT_EQ(state.history.steps.size(), 1u);
    // Each row is still one run, but the kinds under it now differ, so the limit adds one byte for
    // each of the 1000 * 1000 cells.
    EXPECT_LE(state.history.bytes, 1000 * sizeof(TileRun) + 1000 * 1000 + 1024);
}

// --- The piece's text -------------------------------------------------------------------

TEST(PieceText, EveryPieceReadsBackAsItself) {
    Piece piece;
    piece.tiles = {{TileKind::air, TileKind::enemy, TileKind::rock_spike_top}};
    // The same finish cell stands here twice, and the enemies below are not in column order.
    // Reading must keep duplicates and order as written, since the piece is compared whole.
    piece.finish = {{0, 2}, {0, 2}};
    piece.carrots = {{0, 0}};
    piece.enemies = {{{0, 1}, EnemyKind::boss}, {{0, 0}, EnemyKind::aggressive_flyer}};
    const Result<Piece> read = read_piece(piece_text(piece));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, piece);
    // Keys in any order, lists left out, spaces between tokens.
    const Result<Piece> loose =
        read_piece(" { \"tiles\" : [ [ \"dirt\" ] ] , \"tovekin_piece\" : 1 } ");
    ASSERT_TRUE(loose.has_value());
    EXPECT_EQ(loose->tiles, (std::vector<TileRow>{{TileKind::dirt}}));
    EXPECT_TRUE(loose->finish.empty() && loose->carrots.empty() && loose->enemies.empty());
}

// Each text breaks one rule, so the error can be tied to it. Positions must lie in the piece: row
// 1 is outside a piece one row high and gives Overflow, as does column 70000, past the range of a
// 16-bit position. Empty and ragged tile rows are well-formed JSON and give Unexpected. The text
// with a NUL byte must be read to its full length; a reader that stopped at the NUL would accept
// it.
TEST(PieceText, TextsThatAreNoPieceAreRefusedByKind) {
    // The one required marker in its accepted form, shared so that the cases using it fail for
    // their own reason and not for a missing marker.
    const std::string one = R"("tovekin_piece":1)";
    const struct {
        std::string text;
        Error error;
    } cases[] = {
        {"", Error::SyntaxError},
        {"hello, world", Error::SyntaxError},
        {"{" + one + R"(,"tiles":[["air"]])", Error::SyntaxError},
        {"{" + one + R"(,"tiles":[["air"]]} {})", Error::SyntaxError},
        {std::string("{") + one + R"(,"tiles":[["air"]]})" + std::string(1, '\0') + "x",
         Error::SyntaxError},
        {"[1]", Error::UnexpectedToken},
        {R"({"tiles":[["air"]]})", Error::MissingField},
        {"{" + one + "}", Error::MissingField},
        {R"({"tovekin_piece":2,"tiles":[["air"]]})", Error::InvalidNumber},
        {R"({"tovekin_piece":1.5,"tiles":[["air"]]})", Error::InvalidNumber},
        {R"({"tovekin_piece":"1","tiles":[["air"]]})", Error::UnexpectedToken},
        {"{" + one + R"(,"tiles":[["air"]],"start":{"row":0,"col":0}})", Error::UnknownField},
        {"{" + one + "," + one + R"(,"tiles":[["air"]]})", Error::DuplicateField},
        {"{" + one + R"(,"tiles":[["lava"]]})", Error::InvalidEnumTag},
        {"{" + one + R"(,"tiles":[["Air"]]})", Error::InvalidEnumTag},
        {"{" + one + R"(,"tiles":[]})", Error::Unexpected},
        {"{" + one + R"(,"tiles":[[]]})", Error::Unexpected},
        {"{" + one + R"(,"tiles":[["air"],["air","air"]]})", Error::Unexpected},
        {"{" + one + R"(,"tiles":["air"]})", Error::UnexpectedToken},
        {"{" + one + R"(,"tiles":[["air"]],"carrots":[{"row":1,"col":0}]})", Error::Overflow},
        {"{" + one + R"(,"tiles":[["air"]],"finish":[{"row":0,"col":70000}]})", Error::Overflow},
        {"{" + one + R"(,"tiles":[["air"]],"carrots":[{"row":0}]})", Error::MissingField},
        {"{" + one + R"(,"tiles":[["air"]],"carrots":[{"row":0,"col":-1}]})",
         Error::UnexpectedToken},
        {"{" + one + R"(,"tiles":[["air"]],"carrots":[{"row":0,"col":0,"row":0}]})",
         Error::DuplicateField},
        {"{" + one + R"(,"tiles":[["air"]],"enemies":[{"pos":{"row":0,"col":0}}]})",
         Error::MissingField},
        {"{" + one + R"(,"tiles":[["air"]],"enemies":[{"pos":{"row":0,"col":0},"type":"cat"}]})",
         Error::InvalidEnumTag},
        {"{" + one + R"(,"tiles":[["air"]],"enemies":{}})", Error::UnexpectedToken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<Piece> read = read_piece(c.text);
        // Stops the test when a text is accepted, because there is then no error to read on the
        // next line.
        ASSERT_FALSE(read.has_value());
        EXPECT_EQ(read.error(), c.error);
    }
}

}  // namespace
