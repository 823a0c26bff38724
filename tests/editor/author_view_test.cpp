// The author's view and the free mouse buttons, headless: F1, the unsaved mark across
// edits, undo, redo and saves, the marks of an undo, the right button's brush pick, the
// wheel's zoom about the mouse and the middle button's drag.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "editor/ops/edit_history.h"
#include "editor/ops/editor_camera.h"
#include "editor/ops/editor_frame.h"
#include "editor/ops/editor_keys.h"
#include "editor/ops/editor_state.h"
#include "editor_driving.h"

namespace {

using K = EditorKey;

// Builds the input of one frame. Keys in `pressed` went down in this frame, keys in `held` were
// down already, so modifiers such as Shift and Ctrl belong in `held`. Mouse buttons, mouse
// movement and the wheel have no parameter here: a test that needs them sets them on the returned
// value before running the frame.
EditorInput pressing(const std::vector<K>& pressed, const std::vector<K>& held = {},
                     Vec2 mouse = {}) {
    return editor_input(pressed, held, mouse);
}

// A level as read from a file: 4 x 4 air.
EditorState opened() {
    Level level;
    level.tiles.assign(4, TileRow(4, TileKind::air));
    // The state starts without unsaved changes, unlike one from new_editor_state, which counts as
    // unsaved from the start.
    return editor_state_for("opened.json", level);
}

TEST(AuthorView, StartsOffAndF1TurnsItOnAndOffWithoutTouchingTheLevel) {
    EditorState state = opened();
    EXPECT_FALSE(state.author_view);
    run_frame(state, pressing({K::f1}));
    EXPECT_TRUE(state.author_view);
    run_frame(state, pressing({}, {K::f1}));  // held, not pressed again
    EXPECT_TRUE(state.author_view);
    run_frame(state, pressing({K::f1}));
    EXPECT_FALSE(state.author_view);
    // The view belongs to the editor, not to the level, so toggling it must neither add an undo
    // step nor set the unsaved mark.
    EXPECT_TRUE(state.history.steps.empty());
    EXPECT_FALSE(has_unsaved_changes(state));
}

// Each case: frames (as named actions) and whether the level is unsaved after each one.
enum class Act { paint, button_up, undo, redo, save, place_carrot };

TEST(AuthorView, TheUnsavedMarkFollowsTheLevelAgainstTheLastSave) {
    struct Case {
        const char* name;
        std::vector<Act> acts;
        // Runs parallel to `acts`, one entry for each act. The loop indexes it without a length
        // check, so a new case must keep both lists equally long.
        std::vector<bool> unsaved;
    };
    using A = Act;
    // The mark follows the place in the history, not a comparison of contents. In the case where a
    // new edit replaces the saved step, the second carrot lands on the same cell as the saved one,
    // so the level looks like the saved one and still counts as unsaved. In the stroke case, the
    // final undo takes back the whole stroke, including the cell painted before the save, so the
    // level is again not the saved one.
    const Case cases[] = {
        {"an edit", {A::place_carrot}, {true}},
        {"an edit undone", {A::place_carrot, A::undo}, {true, false}},
        {"undone and redone", {A::place_carrot, A::undo, A::redo}, {true, false, true}},
        {"saved", {A::place_carrot, A::save}, {true, false}},
        {"saved, then undone past the save and redone back to it",
         {A::place_carrot, A::save, A::undo, A::redo},
         {true, false, true, false}},
        {"saved after an undo, then a new edit",
         {A::place_carrot, A::place_carrot, A::undo, A::save, A::place_carrot, A::undo},
         {true, true, true, false, true, false}},
        {"a new edit replaces the undone step that was saved",
         {A::place_carrot, A::save, A::undo, A::place_carrot},
         {true, false, true, true}},
        {"saved in the middle of a stroke that goes on",
         {A::paint, A::save, A::paint, A::button_up, A::undo},
         {true, false, true, true, true}},
        {"an undo to nothing changes nothing", {A::undo}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState state = opened();
        // Moves each paint act one column along row 0, so every paint changes a fresh air cell.
        // The level is 4 columns wide, which leaves room for four paints in a case.
        int painted = 0;
        for (size_t i = 0; i < c.acts.size(); ++i) {
            switch (c.acts[i]) {
                case A::paint: {
                    EditorInput in = pressing({}, {}, over({0, uint16_t(painted++)}));
                    in.left_button = true;
                    run_frame(state, in);
                    break;
                }
                case A::button_up:
                    // A frame without the left button ends the stroke, which turns the cells
                    // painted so far into one finished step.
                    run_frame(state, pressing({}));
                    break;
                case A::undo:
                    run_frame(state, pressing({K::z}, {K::left_control}));
                    break;
                case A::redo:
                    run_frame(state, pressing({K::y}, {K::left_control}));
                    break;
                case A::save:
                    // Called between frames, with no frame of its own, so a stroke in progress is
                    // not ended by a button-up.
                    mark_saved(state);
                    break;
                case A::place_carrot:
                    // The cell is the same each time. A cell may hold several carrots, so a
                    // repeated placement is still a real edit with its own step.
                    run_frame(state, pressing({K::c}, {K::left_shift}, over({1, 1})));
                    break;
            }
            EXPECT_EQ(has_unsaved_changes(state), c.unsaved[i]) << "after act " << i;
        }
    }
}

TEST(AuthorView, ANewLevelIsUnsavedUntilItIsSaved) {
    EditorState state = new_editor_state("new.json");
    EXPECT_TRUE(has_unsaved_changes(state));
    mark_saved(state);
    EXPECT_FALSE(has_unsaved_changes(state));
}

TEST(AuthorView, TheSavedLevelIsStillKnownAfterTheOldestStepsGo) {
    EditorState state = opened();
    // Set directly, so no step is recorded. With a single cell, the default mouse position is
    // enough to place every carrot.
    state.level.tiles = {TileRow(1, TileKind::air)};
    const EditorInput carrot = pressing({K::c}, {K::left_shift});
    run_frame(state, carrot);
    mark_saved(state);
    // Together with the saved placement this makes HISTORY_MAX_STEPS + 6 steps, so the cap drops
    // the six oldest, the saved one among them.
    for (size_t i = 0; i < HISTORY_MAX_STEPS + 5; ++i)
        run_frame(state, carrot);
    EXPECT_TRUE(has_unsaved_changes(state));
    // Undoing all that is left stops at six carrots, while the saved level had one.
    undo_all(state);
    // The saved step itself is gone, so its level can no longer be reached.
    EXPECT_TRUE(has_unsaved_changes(state));
}

TEST(AuthorView, F3ShowsTheKeySheetWithTheViewTurnsItsPagesAndHidesIt) {
    struct Case {
        const char* name;
        bool view_on;
        int pages;
        std::vector<K> presses;
        std::vector<int> page_after;
    };
    // Page 0 means that the sheet is hidden. In the last case F1 leaves the page number at 2, and
    // the next F3 must go to page 1 instead of on to page 3, because the view was off.
    const Case cases[] = {
        {"one page: shown, hidden", true, 1, {K::f3, K::f3, K::f3}, {1, 0, 1}},
        {"three pages, then hidden", true, 3, {K::f3, K::f3, K::f3, K::f3}, {1, 2, 3, 0}},
        {"the view off: F3 turns it on at page 1", false, 2, {K::f3}, {1}},
        {"F1 hides the view and its sheet; F3 then starts again at page 1",
         true,
         3,
         {K::f3, K::f3, K::f1, K::f3},
         {1, 2, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState state = opened();
        state.author_view = c.view_on;
        state.key_sheet_pages = c.pages;
        for (size_t i = 0; i < c.presses.size(); ++i) {
            run_frame(state, pressing({c.presses[i]}));
            EXPECT_EQ(state.key_sheet_page, c.page_after[i]) << "after press " << i;
            // Holds also for the press that hides the sheet: F3 closes only the sheet and leaves
            // the view on.
            if (c.presses[i] == K::f3) {
                EXPECT_TRUE(state.author_view);
            }
        }
        EXPECT_TRUE(state.history.steps.empty());
    }
}

TEST(AuthorView, AnUndoOrRedoMarksItsCellsForThirtyFrames) {
    EditorState state = opened();
    run_frame(state, pressing({K::c}, {K::left_shift}, over({2, 3})));
    // An ordinary edit sets no marks; only undo and redo do.
    EXPECT_EQ(state.change_mark_frames, 0);
    run_frame(state, pressing({K::z}, {K::left_control}));
    EXPECT_EQ(state.change_mark_frames, CHANGE_MARK_FRAMES);
    ASSERT_EQ(state.history.changed.size(), 1u);
    // The rectangle is given as first row, end row, first column, end column, with the ends
    // excluded: {2, 3, 3, 4} is the single cell in row 2, column 3.
    EXPECT_EQ(state.history.changed[0], (CellRect{2, 3, 3, 4}));
    // The undo's own frame shows the full count, and each later frame takes one off, so the last
    // pass expects 0.
    for (int i = 1; i <= CHANGE_MARK_FRAMES; ++i) {
        run_frame(state, pressing({}));
        EXPECT_EQ(state.change_mark_frames, CHANGE_MARK_FRAMES - i);
    }
    // One frame more, to check that the count stays at 0 and does not run below it.
    run_frame(state, pressing({}));
    EXPECT_EQ(state.change_mark_frames, 0);
    // An undo with nothing to undo marks nothing.
    run_frame(state, pressing({K::z}, {K::left_control}));
    run_frame(state, pressing({K::z}, {K::left_control}));
    EXPECT_EQ(state.change_mark_frames, 0);
}

TEST(MouseButtons, TheRightButtonTakesTheBrushFromTheCellUnderTheMouse) {
    struct Case {
        const char* name;
        bool author_view;
        Vec2 mouse;
        TileKind brush;
    };
    // A mouse position outside the grid is clamped to the nearest cell: x = 1900 at the height of
    // row 0 gives column 3, where the wood is. Air is picked like any other tile.
    const Case cases[] = {
        {"a cell, view off", false, over({1, 2}), TileKind::rock},
        {"a cell, view on", true, over({1, 2}), TileKind::rock},
        {"beyond the right edge: the last column", false, {1900, over({0, 0}).y}, TileKind::wood},
        {"air", false, over({3, 3}), TileKind::air},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState state = opened();
        state.author_view = c.author_view;
        state.level.tiles[1][2] = TileKind::rock;
        state.level.tiles[0][3] = TileKind::wood;
        EditorInput in = pressing({}, {}, c.mouse);
        in.right_pressed = true;
        run_frame(state, in);
        EXPECT_EQ(state.brush, c.brush);
        // Picking a brush changes no tile, so it leaves nothing to undo. The tiles above were set
        // directly and count as no steps either.
        EXPECT_TRUE(state.history.steps.empty());
    }
}

TEST(MouseButtons, TheWheelZoomsByTwoAndKeepsTheWorldPointUnderTheMouse) {
    struct Case {
        const char* name;
        EditorCamera camera;
        Vec2 mouse;
        float wheel;
        float zoom;
    };
    // Only the sign of the wheel matters, so 0.25 doubles the zoom just as 1 does. The cases off
    // centre are needed because a zoom about the view centre would also pass the first one.
    const Case cases[] = {
        {"in at the view centre", {}, {432, 432}, 1, 2},
        {"in off centre", {}, {700, 100}, 1, 2},
        {"out off centre", {{50, -20}, 1}, {100, 900}, -1, 0.5f},
        {"out when zoomed in, scrolled", {{300, 200}, 4}, {10, 20}, -1, 2},
        {"in when zoomed out", {{-90, 40}, 0.125f}, {1500, 800}, 1, 0.25f},
        {"a fraction of a step still zooms", {}, {600, 600}, 0.25f, 2},
        {"no wheel, no zoom", {{7, 9}, 1}, {600, 600}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState state = opened();
        state.camera = c.camera;
        // Taken before the frame runs, since the frame changes the camera.
        const Vec2 before = world_point(state.camera, c.mouse);
        EditorInput in = pressing({}, {}, c.mouse);
        in.wheel = c.wheel;
        run_frame(state, in);
        // Exact comparison works because the zooms are powers of two, which a float holds exactly.
        // The world points below go through further arithmetic and get a tolerance.
        EXPECT_EQ(state.camera.zoom, c.zoom);
        const Vec2 after = world_point(state.camera, c.mouse);
        EXPECT_NEAR(after.x, before.x, 1e-3);
        EXPECT_NEAR(after.y, before.y, 1e-3);
    }
}

TEST(MouseButtons, TheMiddleButtonHeldDragsTheViewWithTheMouse) {
    struct Case {
        const char* name;
        bool held;
        float zoom;
        Vec2 moved;
        Vec2 target;
    };
    // The target moves against the mouse, by the movement divided by the zoom: at zoom 2, a move
    // of {30, -12} screen pixels shifts it by {-15, 6}.
    const Case cases[] = {
        {"zoom 1", true, 1, {30, -12}, {-30, 12}},
        {"zoomed in: fewer world pixels", true, 2, {30, -12}, {-15, 6}},
        {"zoomed out: more world pixels", true, 0.5f, {30, -12}, {-60, 24}},
        {"not held: the mouse moves alone", false, 1, {30, -12}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState state = opened();
        state.camera.zoom = c.zoom;
        EditorInput in = pressing({}, {}, {500, 500});
        in.middle_button = c.held;
        in.mouse_moved = c.moved;
        run_frame(state, in);
        EXPECT_EQ(state.camera.target, c.target);
        // The world point under the mouse moved with it.
        if (c.held) {
            // `mouse` is the position after the move, so the drag began at (500 - 30, 500 + 12) =
            // (470, 512). The camera from before the frame, with its target at the origin, tells
            // which world point was there, and that point must now lie under (500, 500).
            const Vec2 grabbed =
                world_point(EditorCamera{{0, 0}, c.zoom}, {500 - c.moved.x, 500 - c.moved.y});
            const Vec2 now = world_point(state.camera, {500, 500});
            EXPECT_NEAR(now.x, grabbed.x, 1e-3);
            EXPECT_NEAR(now.y, grabbed.y, 1e-3);
        }
    }
}

}  // namespace
