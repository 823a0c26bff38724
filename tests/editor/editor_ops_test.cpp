// The editor's operations and whole frames, headless: each frame is fed an input record.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "editor/ops/editor_camera.h"
#include "editor/ops/editor_frame.h"
#include "editor/ops/editor_keys.h"
#include "editor/ops/editor_state.h"
#include "editor/ops/grid_ops.h"
#include "editor/ops/placement.h"
#include "editor_driving.h"

namespace {

using K = EditorKey;

// The keys OR'd into one bit set, so order and repeats in the list do not matter and an empty list
// gives 0. Tests put the result in `held` alone, which makes keys that are down without having
// gone down in this frame.
uint64_t keys(std::initializer_list<EditorKey> list) {
    uint64_t bits = 0;
    for (EditorKey key : list)
        bits |= editor_key_bit(key);
    return bits;
}

// A frame in which `pressed` go down (and are held) with the mouse at `mouse`.
EditorInput press(std::initializer_list<EditorKey> pressed, Vec2 mouse = {}) {
    return editor_input(pressed, {}, mouse);
}

// The same with shift held down from an earlier frame.
EditorInput shift_press(std::initializer_list<EditorKey> pressed, Vec2 mouse = {}) {
    EditorInput in = press(pressed, mouse);
    in.held |= editor_key_bit(K::left_shift);
    return in;
}

// A grid whose cells tell their place: tiles[r][c] is the kind numbered (r * cols + c) % 36.
EditorState numbered_grid(size_t rows, size_t cols) {
    // In a 12-column grid the numbers come round every three rows (3 * 12 = 36), but neighbouring
    // rows and columns still differ, so a shift by one shows up. A width that is a multiple of 36
    // would make every row alike and hide row edits.
    Level level;
    for (size_t r = 0; r < rows; ++r) {
        TileRow row;
        for (size_t c = 0; c < cols; ++c)
            row.push_back(TileKind((r * cols + c) % TILE_KIND_COUNT));
        level.tiles.push_back(row);
    }
    return editor_state_for("level.json", level);
}

// Column `col` from the top row down, as a copy that later edits to the state do not touch.
// `row[col]` is not range-checked, so `col` must be below the grid's width.
TileRow column(const EditorState& state, size_t col) {
    TileRow out;
    for (const TileRow& row : state.level.tiles)
        out.push_back(row[col]);
    return out;
}

TEST(EditorStart, NewFileIsTwelveByTwelveAirWithTheNiblyAtTheTopLeftFacingRight) {
    const EditorState state = new_editor_state("new.json");
    EXPECT_EQ(state.path, "new.json");
    EXPECT_EQ(state.level.tiles, std::vector<TileRow>(12, TileRow(12, TileKind::air)));
    EXPECT_EQ(state.level.start, (GridPos{0, 0}));
    EXPECT_EQ(state.level.start_facing, Facing::right);
    EXPECT_EQ(state.level.player_type, PlayerKind::nibly);
    EXPECT_TRUE(state.level.finish.empty() && state.level.carrots.empty());
    EXPECT_TRUE(state.level.enemies.empty() && state.level.timed_spawns.empty());
    EXPECT_FALSE(state.level.timer.has_value());
    // Later tests that paint without choosing a brush first rely on this and look for grass.
    EXPECT_EQ(state.brush, TileKind::grass);
    // With the target at the world's origin and zoom 1, the top-left corner of cell (0, 0) shows
    // at window point (432, 432), the view's centre. The window coordinates in the tests below are
    // written as offsets from it.
    EXPECT_EQ(state.camera.target, (Vec2{0, 0}));
    EXPECT_EQ(state.camera.zoom, 1);
}

TEST(EditorStart, GridsThatAreNotRectangularArePaddedWithAirToTheLongestRow) {
    using T = TileKind;
    struct Case {
        const char* name;
        std::vector<TileRow> read;
        std::vector<TileRow> edited;
    };
    // The edited width is that of the longest row, but at least 1, and a level without rows gets
    // one. So even an empty file ends with a cell that the cursor can be clamped to.
    const Case cases[] = {
        {"no rows", {}, {{T::air}}},
        {"one empty row", {{}}, {{T::air}}},
        {"empty rows", {{}, {}}, {{T::air}, {T::air}}},
        {"row 0 shorter",
         {{T::grass}, {T::dirt, T::rock}},
         {{T::grass, T::air}, {T::dirt, T::rock}}},
        {"row 0 longer",
         {{T::grass, T::wood, T::tree}, {T::dirt}},
         {{T::grass, T::wood, T::tree}, {T::dirt, T::air, T::air}}},
        {"rectangular",
         {{T::grass, T::wood}, {T::dirt, T::rock}},
         {{T::grass, T::wood}, {T::dirt, T::rock}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level;
        level.tiles = c.read;
        // Row 5, column 7 and the carrot's (9, 9) lie outside every grid in the table, the largest
        // of which is 2 rows by 3 columns.
        level.start = {5, 7};
        level.carrots = {{9, 9}};
        const EditorState state = editor_state_for("f.json", level);
        EXPECT_EQ(state.level.tiles, c.edited);
        // Only the grid is made whole; positions outside it are kept as read.
        EXPECT_EQ(state.level.start, (GridPos{5, 7}));
        EXPECT_EQ(state.level.carrots, (std::vector<GridPos>{{9, 9}}));
    }
}

// The two functions are inverses: window = (world - target) * zoom + 432, on each axis. For the
// zoomed-in case x is (72 - 36) * 2 + 432 = 432 + 72 and y is (40 - 36) * 2 + 432 = 432 + 8. Exact
// comparison works because the zooms are powers of two and the coordinates small, so no rounding
// creeps in.
TEST(EditorView, WindowAndWorldPointsConvertBothWays) {
    struct Case {
        const char* name;
        EditorCamera camera;
        Vec2 window;
        Vec2 world;
    };
    const Case cases[] = {
        {"the view's centre shows the target", {{100, 50}, 1}, {432, 432}, {100, 50}},
        {"scrolled", {{72, 36}, 1}, {0, 864}, {-360, 468}},
        {"zoomed out", {{0, 0}, 0.5f}, {432 + 54, 432 - 18}, {108, -36}},
        {"zoomed in and scrolled", {{36, 36}, 2}, {432 + 72, 432 + 8}, {72, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(world_point(c.camera, c.window), c.world);
        EXPECT_EQ(window_point(c.camera, c.world), c.window);
    }
}

// Editing clamps the mouse into the grid; lint's hover does not, and names no cell left of
// or above it.
TEST(EditorCursor, OnlyTheEditingCursorIsClampedIntoTheGrid) {
    struct Case {
        const char* name;
        Vec2 mouse;
        GridPos cursor;
        std::optional<GridPos> under;
    };
    // A mouse point is {x, y} while a GridPos is {row, col}, so the pairs look swapped. World (37,
    // 73) is row 73 / 36 = 2, column 37 / 36 = 1. Past the right edge, world x 433 is column 12:
    // the hover reports it as it is, and the cursor is pulled back to 9, the last of 10 columns.
    const Case cases[] = {
        {"inside", {432 + 36 + 1, 432 + 72 + 1}, {2, 1}, GridPos{2, 1}},
        {"left of the grid", {400, 440}, {0, 0}, std::nullopt},
        {"above the grid", {440, 400}, {0, 0}, std::nullopt},
        {"beyond the right edge", {432 + 36 * 12 + 1, 440}, {0, 9}, GridPos{0, 12}},
        {"beyond the bottom edge", {440, 432 + 36 * 7 + 1}, {5, 0}, GridPos{7, 0}},
    };
    const EditorState state = numbered_grid(6, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cursor_cell(state, c.mouse), c.cursor);
        EXPECT_EQ(cell_under(state.camera, c.mouse), c.under);
    }
}

TEST(EditorCursor, IsTheCellUnderTheMouseClampedIntoTheGrid) {
    struct Case {
        const char* name;
        EditorCamera camera;
        Vec2 mouse;
        GridPos cell;
    };
    // Zoomed out, (54 / 0.5, 18 / 0.5) is world (108, 36), so row 1, column 3. At zoom 0 the
    // division gives NaN at the centre (0 / 0) and infinity to the right of it (68 / 0); these
    // must end in the first and the last cell. Converting such a float to an integer is undefined
    // in C++, so the limits have to be applied before any conversion.
    const Case cases[] = {
        {"top-left cell", {}, {432, 432}, {0, 0}},
        {"last pixel of cell 0", {}, {467.9f, 467.9f}, {0, 0}},
        {"first pixel of cell 1", {}, {468, 468}, {1, 1}},
        {"left of and above the grid", {}, {0, 0}, {0, 0}},
        {"beyond the right edge", {}, {1900, 440}, {0, 9}},
        {"beyond the bottom edge", {}, {440, 1900}, {5, 0}},
        {"scrolled", {{72, 36}, 1}, {432, 432}, {1, 2}},
        {"zoomed out", {{0, 0}, 0.5f}, {432 + 54, 432 + 18}, {1, 3}},
        {"zoomed in", {{0, 0}, 2}, {432 + 72, 432 + 71}, {0, 1}},
        {"zoom run down to 0", {{0, 0}, 0}, {432, 432}, {0, 0}},
        {"zoom run down to 0, right of centre", {{0, 0}, 0}, {500, 500}, {5, 9}},
        {"target at infinity", {{-std::numeric_limits<float>::infinity(), 0}, 1}, {900, 0}, {0, 0}},
    };
    // One grid serves all the cases, since only the camera changes between them and reading the
    // cursor edits nothing.
    EditorState state = numbered_grid(6, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.camera = c.camera;
        EXPECT_EQ(cursor_cell(state, c.mouse), c.cell);
    }
}

TEST(EditorPaint, TheHeldButtonPaintsTheCursorCellEveryFrameAndBeyondTheEdgeTheLastColumn) {
    EditorState state = new_editor_state("f.json");
    // No key is set in this input, so the starting brush stays in use for all three painting
    // frames.
    EditorInput drag;
    drag.left_button = true;
    for (GridPos cell : {GridPos{2, 3}, GridPos{2, 4}}) {
        drag.mouse = over(cell);
        run_frame(state, drag);
    }
    // Far to the right of the grid but level with row 7: only the column is clamped, to 11.
    drag.mouse = {1900, over({7, 0}).y};
    run_frame(state, drag);
    EXPECT_EQ(state.level.tiles[2][3], TileKind::grass);
    EXPECT_EQ(state.level.tiles[2][4], TileKind::grass);
    EXPECT_EQ(state.level.tiles[7][11], TileKind::grass);
    // Counting all the tiles that are no longer air shows that the three frames painted their own
    // cells and nothing in between or beside them.
    size_t painted = 0;
    for (const TileRow& row : state.level.tiles) {
        for (TileKind kind : row)
            painted += kind != TileKind::air;
    }
    EXPECT_EQ(painted, 3u);

    // The brush chosen in a frame paints from the next frame on.
    EditorInput pick = press({K::u}, over({0, 0}));
    pick.left_button = true;
    run_frame(state, pick);
    EXPECT_EQ(state.level.tiles[0][0], TileKind::grass);
    // The braces fill the first two members, the mouse and the left button, and leave the rest at
    // their defaults. With no key in this frame, the rock it paints can only come from the brush
    // that u set in the frame before.
    run_frame(state, drag = EditorInput{over({0, 0}), true});
    EXPECT_EQ(state.level.tiles[0][0], TileKind::rock);
}

TEST(EditorBrush, EveryTileKindHasOneKeyAndTheLastKeyPressedInTheTableWins) {
    // Sets drop repeats: in a table of TILE_KIND_COUNT entries, a kind bound twice or a key used
    // twice would leave one of the two sizes short.
    std::set<TileKind> kinds;
    std::set<EditorKey> keys_used;
    for (const BrushKey& binding : BRUSH_KEYS) {
        kinds.insert(binding.brush);
        keys_used.insert(binding.key);
    }
    EXPECT_EQ(kinds.size(), size_t(TILE_KIND_COUNT));
    EXPECT_EQ(keys_used.size(), size_t(TILE_KIND_COUNT));

    struct Case {
        std::initializer_list<EditorKey> pressed;
        TileKind brush;
    };
    // Where several keys go down together, their order in the case means nothing; the binding
    // furthest down the table decides. Grave alone gives air and n alone gives enemy, and the two
    // together give enemy although grave is written last.
    const Case cases[] = {
        {{K::grave}, TileKind::air},
        {{K::q}, TileKind::dirt_top_right},
        {{K::a}, TileKind::rock_top_right},
        {{K::s}, TileKind::rock_spike_top},
        {{K::n}, TileKind::enemy},
        {{K::n, K::grave}, TileKind::enemy},
        {{K::one, K::u, K::d}, TileKind::wood},
        {{K::zero, K::nine}, TileKind::dirt_top_left},
    };
    for (const Case& c : cases) {
        EditorState state = new_editor_state("f.json");
        run_frame(state, press(c.pressed));
        EXPECT_EQ(state.brush, c.brush) << tile_keyword(c.brush);
    }

    // With shift the same keys place things and leave the brush alone.
    EditorState state = new_editor_state("f.json");
    run_frame(state, shift_press({K::u, K::z, K::c}));
    EXPECT_EQ(state.brush, TileKind::grass);
}

TEST(EditorColumns, TwelveColumnsBecomeThirteenAndPositionsFromTheCursorOnMoveRight) {
    EditorState state = numbered_grid(12, 12);
    // Copies taken before the edit, to compare with the columns on both sides of the cursor, the
    // duplicated one and the last one.
    const TileRow old_col2 = column(state, 2), old_col3 = column(state, 3),
                  old_col11 = column(state, 11);
    // A reference into the state, so the checks after the frame see the edited level and not the
    // one set up here.
    Level& level = state.level;
    // The cursor will be on column 3. The carrots cover the three cases: on that column (3 becomes
    // 4), just left of it (2 stays), and on the last column (11 becomes 12, which exists only
    // after the edit).
    level.carrots = {{4, 3}, {4, 2}, {0, 11}};
    level.enemies = {{{1, 3}, EnemyKind::turret}, {{1, 0}, EnemyKind::jumper}};
    level.finish = {{8, 5}};
    level.start = {9, 3};
    // The spawn on column 7 and the dialogue sources on columns 9 and 3 are all at or right of the
    // cursor, so a shift wrongly applied to them would show.
    level.timed_spawns = {{5, {{2, 7}, EnemyKind::flyer}}};
    level.start_dialogue = {{"Hi", GridPos{3, 9}}};
    level.finish_dialogue = {{"Bye", GridPos{3, 3}}};

    run_frame(state, shift_press({K::right}, over({6, 3})));

    ASSERT_EQ(grid_width(state), 13u);
    for (const TileRow& row : level.tiles)
        EXPECT_EQ(row.size(), 13u);
    EXPECT_EQ(column(state, 2), old_col2);
    // The cursor's column is copied, not replaced by a blank one: old column 3 appears at 3 and 4,
    // and the old last column has moved on to 12.
    EXPECT_EQ(column(state, 3), old_col3);
    EXPECT_EQ(column(state, 4), old_col3);
    EXPECT_EQ(column(state, 12), old_col11);
    EXPECT_EQ(level.carrots, (std::vector<GridPos>{{4, 4}, {4, 2}, {0, 12}}));
    EXPECT_EQ(level.enemies[0].pos, (GridPos{1, 4}));
    EXPECT_EQ(level.enemies[1].pos, (GridPos{1, 0}));
    EXPECT_EQ(level.finish, (std::vector<GridPos>{{8, 6}}));
    EXPECT_EQ(level.start, (GridPos{9, 4}));
    // Timed spawns and dialogue sources keep their cells.
    EXPECT_EQ(level.timed_spawns[0].spawn.pos, (GridPos{2, 7}));
    EXPECT_EQ(level.start_dialogue[0].source, (GridPos{3, 9}));
    EXPECT_EQ(level.finish_dialogue[0].source, (GridPos{3, 3}));
}

TEST(EditorColumns, EntriesOnColumnZeroStayAndOthersFromTheCursorOnMoveLeft) {
    struct Case {
        // The same type as the numbers in a GridPos, so that `over({7, c.col})` needs no narrowing
        // conversion, which braces reject.
        uint16_t col;
        std::vector<GridPos> carrots_before, carrots_after;
    };
    // Entries on the deleted column move left with those beyond it instead of vanishing, and two
    // may then share a cell: with the cursor on 5, carrots at (1, 5) and (1, 4) both end at (1,
    // 4). Column 0 is the exception, as there is no column to its left.
    const Case cases[] = {
        {0, {{1, 0}, {1, 1}, {2, 5}}, {{1, 0}, {1, 0}, {2, 4}}},
        {5, {{1, 5}, {1, 4}, {2, 6}, {0, 11}}, {{1, 4}, {1, 4}, {2, 5}, {0, 10}}},
        {11, {{1, 11}, {1, 10}}, {{1, 10}, {1, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        EditorState state = numbered_grid(12, 12);
        // The column that should slide into the cursor's place. Column 11 has no right neighbour,
        // so column 0 is read instead to keep the index in range; that value is not compared
        // below.
        const TileRow old_next = column(state, c.col + 1 < 12 ? c.col + 1 : 0);
        state.level.carrots = c.carrots_before;
        state.level.enemies = {{{3, 5}, EnemyKind::crawler}};
        state.level.timed_spawns = {{1, {{3, 5}, EnemyKind::crawler}}};
        run_frame(state, shift_press({K::left}, over({7, c.col})));
        ASSERT_EQ(grid_width(state), 11u);
        for (const TileRow& row : state.level.tiles)
            EXPECT_EQ(row.size(), 11u);
        if (c.col < 11) {
            EXPECT_EQ(column(state, c.col), old_next);
        }
        EXPECT_EQ(state.level.carrots, c.carrots_after);
        // The crawler on column 5 moves to 4 when the deleted column is 0 or 5, and stays when it
        // is 11.
        EXPECT_EQ(state.level.enemies[0].pos.col, c.col <= 5 ? 4 : 5);
        EXPECT_EQ(state.level.timed_spawns[0].spawn.pos, (GridPos{3, 5}));
    }
}

TEST(EditorRows, RowsFromTheCursorOnMoveDown) {
    EditorState state = numbered_grid(12, 12);
    const std::vector<TileRow> old = state.level.tiles;
    // Start and enemies surround the cursor's row 6: on it (6 becomes 7), above it (5 stays) and
    // on the last row (11 becomes 12). The dialogue source on row 8 lies below the cursor, so its
    // staying put is a real check.
    state.level.start = {6, 0};
    state.level.enemies = {{{5, 5}, EnemyKind::flyer}, {{11, 2}, EnemyKind::turret}};
    state.level.start_dialogue = {{"Hi", GridPos{8, 0}}};
    run_frame(state, shift_press({K::down}, over({6, 9})));
    ASSERT_EQ(grid_height(state), 13u);
    EXPECT_EQ(state.level.tiles[5], old[5]);
    EXPECT_EQ(state.level.tiles[6], old[6]);
    // Row 7 is the copy, and the rows from old row 7 on are pushed down behind it, so old row 11
    // ends up as row 12.
    EXPECT_EQ(state.level.tiles[7], old[6]);
    EXPECT_EQ(state.level.tiles[12], old[11]);
    EXPECT_EQ(state.level.start, (GridPos{7, 0}));
    EXPECT_EQ(state.level.enemies[0].pos, (GridPos{5, 5}));
    EXPECT_EQ(state.level.enemies[1].pos, (GridPos{12, 2}));
    EXPECT_EQ(state.level.start_dialogue[0].source, (GridPos{8, 0}));
}

TEST(EditorRows, AStartOnRowZeroStaysAndOneBelowTheCursorMovesUp) {
    struct Case {
        uint16_t row;
        GridPos start_before, start_after;
    };
    // A start on the deleted row itself moves up too: with the cursor on row 6, a start on 6 goes
    // to 5, while one on 5 stays. With the cursor on row 0, a start there has no row above to go
    // to and keeps 0.
    const Case cases[] = {
        {0, {0, 4}, {0, 4}}, {0, {3, 4}, {2, 4}}, {6, {9, 1}, {8, 1}},
        {6, {6, 1}, {5, 1}}, {6, {5, 1}, {5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << ", start row " << c.start_before.row);
        EditorState state = numbered_grid(12, 12);
        const std::vector<TileRow> old = state.level.tiles;
        state.level.start = c.start_before;
        run_frame(state, shift_press({K::up}, over({c.row, 2})));
        ASSERT_EQ(grid_height(state), 11u);
        // The row that was just below the cursor now takes its place.
        EXPECT_EQ(state.level.tiles[c.row], old[c.row + 1]);
        EXPECT_EQ(state.level.start, c.start_after);
    }
}

TEST(EditorGridShape, TheLastRowAndTheLastColumnAreNeverDeleted) {
    // Deleting a row from a one-row grid is refused, which keeps at least one cell for the cursor.
    // The one-column grid below is the same rule on the other axis.
    EditorState state = numbered_grid(1, 3);
    state.level.carrots = {{0, 2}};
    run_frame(state, shift_press({K::up}, over({0, 2})));
    EXPECT_EQ(grid_height(state), 1u);
    EXPECT_EQ(state.level.carrots, (std::vector<GridPos>{{0, 2}}));

    state = numbered_grid(3, 1);
    state.level.start = {2, 0};
    run_frame(state, shift_press({K::left}, over({2, 0})));
    EXPECT_EQ(grid_width(state), 1u);
    EXPECT_EQ(state.level.start, (GridPos{2, 0}));

    // Down to one cell and back: the grid stays usable for the cursor and painting.
    state = numbered_grid(2, 2);
    // The first frame deletes both a column and a row, taking 2 by 2 down to 1 by 1; the other two
    // find nothing they may delete. The mouse stays over (1, 1), which by then is outside the grid
    // and is clamped to (0, 0).
    for (int i = 0; i < 3; ++i)
        run_frame(state, shift_press({K::left, K::up}, over({1, 1})));
    ASSERT_EQ(state.level.tiles.size(), 1u);
    ASSERT_EQ(state.level.tiles[0].size(), 1u);
    // Cell (5, 5) is far outside, so the paint lands on the only cell left.
    EditorInput paint{over({5, 5}), true};
    run_frame(state, paint);
    EXPECT_EQ(state.level.tiles[0][0], TileKind::grass);
    // Both duplicates happen in one frame, and the second copies the result of the first, so the
    // single grass tile becomes a full 2 by 2 of grass.
    run_frame(state, shift_press({K::right, K::down}, over({0, 0})));
    EXPECT_EQ(state.level.tiles, std::vector<TileRow>(2, TileRow(2, TileKind::grass)));
}

// The window point over the centre of `cell`, with the view moved there: cells far out on
// a big grid, which the starting view does not reach.
Vec2 look_at(EditorState& state, size_t row, size_t col) {
    // Half a cell, 18, is added to reach the centre, away from the borders where rounding could
    // pick a neighbour. Even column 80,000 gives 2,880,018, below 2^24, up to which a float holds
    // every whole number exactly.
    state.camera = {{col * 36.0f + 18, row * 36.0f + 18}, 1};
    return {EDITOR_VIEW_CENTER, EDITOR_VIEW_CENTER};
}

// A GridPos numbers rows and columns 0 to 65,535: a duplicate that would need a number past
// that is refused, and the level stays as it was.
TEST(EditorGridLimit, ADuplicatePastTheLastCellNumberLeavesTheLevelUnchanged) {
    constexpr uint16_t LAST = 65535;
    struct Case {
        const char* name;
        size_t rows, cols;
        GridPos start;
        std::vector<GridPos> carrots;
        EditorKey key;  // with shift: right duplicates the column, down the row
        GridPos at;
        bool done;
    };
    // What counts is the largest number needed afterwards. In 65,535 columns the last is 65,534,
    // and a carrot there may still move to 65,535. A carrot already at 65,535 blocks the edit even
    // on a 12-column grid, and then the other carrot at (1, 3) must not move either. Only the axis
    // being edited matters: a start in row 65,535 does not stop a column from being duplicated.
    const Case cases[] = {
        {"65,536 columns", 1, 65536, {0, 0}, {}, K::right, {0, 70}, false},
        {"65,535 columns become 65,536", 1, 65535, {0, 0}, {{0, 65534}}, K::right, {0, 70}, true},
        {"a carrot in column 65,535", 2, 12, {0, 0}, {{1, 3}, {0, LAST}}, K::right, {0, 3}, false},
        {"the start in column 65,535", 2, 12, {0, LAST}, {}, K::right, {1, 11}, false},
        {"a start in row 65,535 moves no column", 2, 12, {LAST, 5}, {}, K::right, {1, 3}, true},
        {"65,536 rows", 65536, 1, {0, 0}, {}, K::down, {40, 0}, false},
        {"65,535 rows become 65,536", 65535, 1, {65534, 0}, {}, K::down, {40, 0}, true},
        {"a carrot in row 65,535", 12, 2, {0, 0}, {{LAST, 1}}, K::down, {11, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState state = numbered_grid(c.rows, c.cols);
        state.level.start = c.start;
        state.level.carrots = c.carrots;
        // Just the level is copied, so the camera that `look_at` moves on the next line plays no
        // part in the comparison.
        const Level before = state.level;
        // `look_at` changes the camera while the arguments are evaluated, so the view is already
        // over the cell when the frame runs.
        run_frame(state, shift_press({c.key}, look_at(state, c.at.row, c.at.col)));
        if (!c.done) {
            EXPECT_TRUE(state.level == before);
            continue;
        }
        const bool column = c.key == K::right;
        EXPECT_EQ(column ? grid_width(state) : grid_height(state), (column ? c.cols : c.rows) + 1);
        // Every position at or past the duplicate moved on by one, none wrapped round.
        const auto moved = [&](GridPos pos) {
            // `pos` is the lambda's own copy, so the case's values stay as written. The increment
            // cannot wrap, because no case that reaches this point has 65,535 on the edited axis.
            uint16_t& n = column ? pos.col : pos.row;
            if (n >= (column ? c.at.col : c.at.row)) ++n;
            return pos;
        };
        EXPECT_EQ(state.level.start, moved(c.start));
        for (size_t i = 0; i < c.carrots.size(); ++i)
            EXPECT_EQ(state.level.carrots[i], moved(c.carrots[i]));
    }
}

// Past column or row 65,535 of a bigger grid no cell can be named: painting, placing and
// removing there do nothing, where the cell number once wrapped round to a cell near 0.
TEST(EditorGridLimit, CellsPastTheLastNumberAreLeftAlone) {
    struct Case {
        const char* name;
        size_t cols;
        size_t col;  // the column under the mouse; past the grid, the last one
        std::optional<GridPos> cursor;
    };
    // The last two cases clamp first and look at the number second: in 70,000 columns the mouse is
    // brought back to column 69,999, which still has no number, while in 65,536 columns it is
    // brought back to 65,535, which does.
    const Case cases[] = {
        {"column 65,535", 70000, 65535, GridPos{0, 65535}},
        {"column 65,536", 70000, 65536, std::nullopt},
        {"column 65,536 + 464", 70000, 66000, std::nullopt},
        {"beyond the edge of a grid of 70,000", 70000, 80000, std::nullopt},
        {"beyond the edge of a grid of 65,536", 65536, 80000, GridPos{0, 65535}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState state = numbered_grid(1, c.cols);
        // The carrot waits where a wrapped number would point: column 65,536 would become 0,
        // 66,000 would become 464. If the number wrapped, backspace would take this carrot and the
        // comparison below would fail.
        state.level.carrots = {{0, uint16_t(c.col % 65536)}};
        const Vec2 mouse = look_at(state, 0, c.col);
        EXPECT_EQ(cursor_cell(state, mouse), c.cursor);

        const Level before = state.level;
        // One frame paints, places and moves the start, all at the mouse; the backspace in the
        // next frame then tries to remove what is there.
        EditorInput in = shift_press({K::c, K::one, K::b}, mouse);
        in.left_button = true;
        run_frame(state, in);
        run_frame(state, press({K::backspace}, mouse));
        if (c.cursor) {
            EXPECT_EQ(state.level.tiles[0][c.cursor->col], TileKind::grass);
            EXPECT_EQ(state.level.start, *c.cursor);
            EXPECT_TRUE(state.level.enemies.empty());  // placed, then removed
            // For column 65,535 the carrot set up above is on the cursor's own cell and is
            // removed. For 80,000 it sits at 80,000 - 65,536 = 14,464, away from the clamped
            // cursor, and survives.
            EXPECT_EQ(state.level.carrots.size(), c.col == c.cursor->col ? 0u : 1u);
        } else {
            EXPECT_TRUE(state.level == before);
        }
    }
}

TEST(EditorPlace, ShiftKeysAppendAtTheCursorWithoutLookingForEntriesAlreadyThere) {
    EditorState state = new_editor_state("f.json");
    const GridPos cell{4, 7};
    run_frame(state,
              shift_press({K::grave, K::one, K::two, K::three, K::four, K::five}, over(cell)));
    run_frame(state, shift_press({K::one, K::z, K::c, K::b}, over(cell)));
    run_frame(state, shift_press({K::z, K::c}, over(cell)));
    // Six enemies from the first frame, in the order of their keys from grave to five, then a
    // second armored crawler from pressing one again on the same cell. Nothing is replaced or
    // merged.
    const std::vector<EnemySpawn> enemies{
        {cell, EnemyKind::crawler},         {cell, EnemyKind::armored_crawler},
        {cell, EnemyKind::jumper},          {cell, EnemyKind::flyer},
        {cell, EnemyKind::armored_flyer},   {cell, EnemyKind::turret},
        {cell, EnemyKind::armored_crawler},
    };
    EXPECT_EQ(state.level.enemies, enemies);
    EXPECT_EQ(state.level.finish, (std::vector<GridPos>{cell, cell}));
    EXPECT_EQ(state.level.carrots, (std::vector<GridPos>{cell, cell}));
    // The start is a single position and not a list, so placing it moves it where the other keys
    // add an entry.
    EXPECT_EQ(state.level.start, cell);

    // Without shift nothing is placed.
    run_frame(state, press({K::one, K::z, K::c, K::b}, over({0, 0})));
    EXPECT_EQ(state.level.enemies.size(), enemies.size());
    EXPECT_EQ(state.level.start, cell);
}

TEST(EditorRemove, BackspaceTakesEveryCarrotEnemyAndFinishCellOnTheCellButNotTheStart) {
    EditorState state = new_editor_state("f.json");
    const GridPos cell{3, 3}, other{3, 4};
    state.level.carrots = {cell, other};
    state.level.finish = {other, cell};
    run_frame(state, shift_press({K::one}, over(cell)));
    run_frame(state, shift_press({K::one}, over(cell)));
    run_frame(state, shift_press({K::grave, K::b}, over(other)));
    // The b just above put the start on `other`; this brings it to the cell about to be cleared,
    // so that backspace has the chance to touch it.
    move_start(state.level, cell);
    ASSERT_EQ(state.level.enemies.size(), 3u);

    run_frame(state, press({K::backspace}, over(cell)));
    EXPECT_EQ(state.level.carrots, (std::vector<GridPos>{other}));
    EXPECT_EQ(state.level.finish, (std::vector<GridPos>{other}));
    EXPECT_EQ(state.level.enemies, (std::vector<EnemySpawn>{{other, EnemyKind::crawler}}));
    EXPECT_EQ(state.level.start, cell);
    // Backspace removes entries only: the grid is still all air and 12 by 12.
    EXPECT_EQ(state.level.tiles, std::vector<TileRow>(12, TileRow(12, TileKind::air)));
}

TEST(EditorRemove, SwapRemovalReordersWhatRemains) {
    const GridPos A{0, 0}, B{0, 1}, C{0, 2}, D{0, 3};
    struct Case {
        std::vector<GridPos> before;
        GridPos removed;
        std::vector<GridPos> after;
    };
    // The last entry fills the gap: removing B from A, B, C, D puts D in its place. The entry
    // moved in must be examined as well, since it may match too: in B, B, C, B the last B lands in
    // slot 0, and stepping past it would leave a B behind.
    const Case cases[] = {
        {{A, B, C, D}, B, {A, D, C}},
        {{A, B, C, D}, D, {A, B, C}},
        {{B, B, C, B}, B, {C}},
        {{A, B, B, D, B}, B, {A, D}},
        {{B}, B, {}},
    };
    for (const Case& c : cases) {
        EditorState state = new_editor_state("f.json");
        // All three lists get the same positions in the same order, so one expected result checks
        // the removal in each.
        state.level.carrots = state.level.finish = c.before;
        for (GridPos pos : c.before)
            state.level.enemies.push_back({pos, EnemyKind::crawler});
        remove_entries_at(state.level, c.removed);
        EXPECT_EQ(state.level.carrots, c.after);
        EXPECT_EQ(state.level.finish, c.after);
        ASSERT_EQ(state.level.enemies.size(), c.after.size());
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(state.level.enemies[i].pos, c.after[i]);
    }
}

TEST(EditorRemove, BackspaceFindsTheCellUnderTheViewOfTheEndOfTheFrame) {
    EditorState state = new_editor_state("f.json");
    state.level.carrots = {{0, 0}, {0, 1}};
    // Window x 432 + 40 is world 40 (column 1) when the frame starts. The view then scrolls
    // right by 4 world pixels and the zoom doubles, so it is world 40 / 2 + 4 = 24: column 0.
    EditorInput in = press({K::backspace, K::equal}, {432 + 40, 440});
    // Right goes into `held` without going down in this frame, which is enough for scrolling.
    in.held |= editor_key_bit(K::right);
    run_frame(state, in);
    EXPECT_EQ(state.camera.zoom, 2);
    // The view from the start of the frame would have chosen column 1 and left the other carrot,
    // so the survivor tells which view was used.
    EXPECT_EQ(state.level.carrots, (std::vector<GridPos>{{0, 1}}));
}

TEST(EditorView, ArrowsScrollFourWindowPixelsPerFrameAtAnyZoom) {
    EditorState state = new_editor_state("f.json");
    // Three halvings: 1, 0.5, 0.25, 0.125. At that zoom the four window pixels are 4 / 0.125 = 32
    // world pixels per frame.
    for (int i = 0; i < 3; ++i)
        run_frame(state, press({K::minus}));
    EXPECT_EQ(state.camera.zoom, 0.125f);

    struct Case {
        std::initializer_list<EditorKey> held;
        Vec2 moved;  // window pixels
    };
    const Case cases[] = {
        {{K::right}, {4, 0}}, {{K::left}, {-4, 0}},         {{K::down}, {0, 4}},
        {{K::up}, {0, -4}},   {{K::up, K::right}, {4, -4}}, {{K::left, K::right}, {0, 0}},
    };
    for (const Case& c : cases) {
        // The camera is not reset between cases, so each one measures its own step from wherever
        // the last one ended.
        const Vec2 before = state.camera.target;
        EditorInput in;
        in.held = keys(c.held);
        run_frame(state, in);
        EXPECT_EQ((state.camera.target.x - before.x) * state.camera.zoom, c.moved.x);
        EXPECT_EQ((state.camera.target.y - before.y) * state.camera.zoom, c.moved.y);
    }

    // Shift turns the arrows into grid commands: no scrolling.
    const Vec2 before = state.camera.target;
    EditorInput in = shift_press({});
    in.held |= keys({K::right, K::down});
    run_frame(state, in);
    EXPECT_EQ(state.camera.target, before);
}

// Zooming leaves the target alone, and the target is what the centre shows, so the cell there
// stays the same: world (100, 50) is row 1, column 2 at every zoom.
TEST(EditorView, ZoomHalvesAndDoublesAboutTheViewCentreWithOrWithoutShift) {
    EditorState state = new_editor_state("f.json");
    state.camera.target = {100, 50};
    const Vec2 centre{432, 432};
    const std::optional<GridPos> under_centre = cursor_cell(state, centre);
    run_frame(state, shift_press({K::minus}));
    EXPECT_EQ(state.camera.zoom, 0.5f);
    // Both keys in one frame cancel out: halved and doubled, 0.5 stays 0.5. The next two frames
    // double it to 1 and then 2.
    run_frame(state, press({K::minus, K::equal}));
    EXPECT_EQ(state.camera.zoom, 0.5f);
    run_frame(state, press({K::equal}));
    run_frame(state, press({K::equal}));
    EXPECT_EQ(state.camera.zoom, 2);
    EXPECT_EQ(state.camera.target, (Vec2{100, 50}));
    EXPECT_EQ(cursor_cell(state, centre), under_centre);
}

TEST(EditorView, VisibleCellsHoldEveryCellThatOverlapsTheWindow) {
    struct Case {
        const char* name;
        EditorCamera camera;
        float width, height;
    };
    // The grid is 80 * 36 = 2,880 world pixels wide and 60 * 36 = 2,160 high. With the target at
    // -2000 the 864-pixel view ends at -1568, so no cell shows and just the width limit below has
    // something to check.
    const Case cases[] = {
        {"start", {}, 864, 864},
        {"wide window", {}, 1920, 1080},
        {"scrolled into the middle", {{1800, 900}, 1}, 864, 864},
        {"scrolled off the grid", {{-2000, -2000}, 1}, 864, 864},
        {"zoomed out", {{500, 500}, 0.125f}, 864, 864},
        {"zoomed in, fractional target", {{777.3f, 123.9f}, 4}, 1000, 700},
    };
    EditorState state = numbered_grid(60, 80);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.camera = c.camera;
        const CellRect range = visible_cells(state, c.width, c.height);
        for (size_t r = 0; r < 60; ++r) {
            for (size_t col = 0; col < 80; ++col) {
                // The cell's rectangle on the window.
                const float x0 = (col * 36.0f - c.camera.target.x) * c.camera.zoom + 432;
                const float y0 = (r * 36.0f - c.camera.target.y) * c.camera.zoom + 432;
                const float side = 36 * c.camera.zoom;
                // The comparisons are strict, so a cell that merely touches the window's edge need
                // not be in the range.
                const bool shows = x0 < c.width && x0 + side > 0 && y0 < c.height && y0 + side > 0;
                const bool drawn = r >= range.row_begin && r < range.row_end &&
                                   col >= range.col_begin && col < range.col_end;
                // Only missing cells fail here; a range that is too large passes this loop and is
                // caught by the width limit after it.
                if (shows) {
                    EXPECT_TRUE(drawn) << "cell " << r << ", " << col;
                }
            }
        }
        // And not much more: the cells a window-wide span can overlap, one more on each side.
        const float cells_across = c.width / (36 * c.camera.zoom) + 4;
        // At zoom 1 a window of 864 spans 24 cells, so up to 28 columns are accepted. This keeps a
        // range that simply names the whole grid from passing.
        EXPECT_LE(float(range.col_end - range.col_begin), cells_across);
    }

    // At zoom 0 a cell has no size on the window. The row range must then be empty, which is
    // enough for a loop over rows and columns to visit nothing.
    state.camera = {{0, 0}, 0};
    const CellRect none = visible_cells(state, 864, 864);
    EXPECT_EQ(none.row_begin, none.row_end);
}

TEST(EditorFrame, EnterAsksForASaveAndTabLeaves) {
    EditorState state = new_editor_state("f.json");
    // A save is asked for in the frame where enter goes down, with or without shift. Holding the
    // key on, as `held_enter` does, must not ask again, or each frame until its release would
    // save.
    EXPECT_TRUE(update_editor(state, press({K::enter}))->save);
    EXPECT_TRUE(update_editor(state, shift_press({K::enter}))->save);
    EXPECT_FALSE(update_editor(state, press({K::tab}))->save);
    EditorInput held_enter;
    held_enter.held = editor_key_bit(K::enter);
    EXPECT_FALSE(update_editor(state, held_enter)->save);
    // Leaving is answered by a function of the input alone, apart from the frame's result, which
    // for tab just reports that no save is wanted.
    EXPECT_TRUE(leaves_editor(press({K::tab})));
    EXPECT_FALSE(leaves_editor(held_enter));
}

TEST(EditorFrame, PaintingUsesTheCursorFromBeforeTheGridChanges) {
    // The cursor is on the last column; deleting it in the same frame leaves the painted
    // tile gone with its column and the next column's cells untouched.
    EditorState state = numbered_grid(3, 4);
    const std::vector<TileRow> old = state.level.tiles;
    EditorInput in = shift_press({K::left}, over({1, 3}));
    in.left_button = true;
    run_frame(state, in);
    ASSERT_EQ(grid_width(state), 3u);
    // A cursor worked out again after the deletion would be clamped from column 3 to column 2 and
    // paint there; comparing the first three old cells of every row rules that out.
    for (size_t r = 0; r < 3; ++r)
        EXPECT_EQ(state.level.tiles[r], TileRow(old[r].begin(), old[r].begin() + 3));

    // Duplicating the painted column copies the new paint.
    state = numbered_grid(3, 4);
    in = shift_press({K::right}, over({1, 1}));
    in.left_button = true;
    run_frame(state, in);
    // Had the column been copied before painting, (1, 2) would hold the old tile, number 1 * 4 + 1
    // = 5.
    EXPECT_EQ(state.level.tiles[1][1], TileKind::grass);
    EXPECT_EQ(state.level.tiles[1][2], TileKind::grass);
}

}  // namespace
