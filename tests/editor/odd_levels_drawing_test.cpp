// Odd level files drawn for real (run under a display): the play screen through a few
// seconds of play and the editor's view at its corners and zoomed out. Under the
// sanitizers no drawing may read outside the grid or the level's lists.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "editor/ops/editor_camera.h"
#include "editor/ops/editor_state.h"
#include "editor/screen/draw_editor.h"
#include "frame_capture.h"
#include "game/play_flow.h"
#include "level/read_level.h"
#include "odd_levels.h"
#include "render/canvas.h"
#include "shell/screens.h"

namespace {

// Looks at every third pixel across and down, which is enough to tell a drawn level from a blank
// window; something under three pixels wide can slip between the samples. Alpha is ignored, and
// the first coloured sample ends the search.
bool all_black(const Frame& frame) {
    for (int y = 0; y < frame.height(); y += 3) {
        for (int x = 0; x < frame.width(); x += 3) {
            const Color c = frame.at(x, y);
            if (c.r || c.g || c.b) return false;
        }
    }
    return true;
}

// A document that fails to read is reported as a test failure, and the caller goes on with a
// default level.
Level read_odd(const OddLevel& odd) {
    Result<ParsedLevel> level = read_level(odd.document);
    EXPECT_TRUE(level.has_value()) << error_name(level.error());
    return level ? std::move(*level) : Level{};
}

// Frame n of a short run: the start dialogue read, then walking right and jumping.
InputFrame scripted(int n, uint16_t& previous) {
    uint16_t held = 0;
    // Enter is down on even frames and up on odd ones, giving 12 separate taps in frames 0 to 23
    // rather than one long hold.
    if (n < 24) {
        held = n % 2 == 0 ? key_bit(Key::enter) : 0;
    } else {
        // Space joins Right for the first ten frames of each 30: in a run of 90 that is frames 30
        // to 39 and 60 to 69.
        held = key_bit(Key::right) | (n % 30 < 10 ? key_bit(Key::space) : 0);
    }
    const InputFrame input = input_after(previous, held);
    previous = held;
    return input;
}

}  // namespace

TEST(OddLevelsDrawn, PlayScreen) {
    const Assets& assets = test_assets();
    resize_window(864, 864);
    for (const OddLevel& odd : odd_levels()) {
        SCOPED_TRACE(odd.name);
        ShellState shell;
        ASSERT_TRUE(play_level(shell.game, read_odd(odd), 0).has_value());
        uint16_t previous = 0;
        // Each pass draws before it updates, so the level is also drawn untouched. The condition
        // guards the dereferences below, as play may end during an update.
        for (int n = 0; n < 90 && shell.game.play; ++n) {
            const Camera2D camera = world_camera(*shell.game.play, 864, 864);
            ASSERT_TRUE(std::isfinite(camera.target.x) && std::isfinite(camera.target.y));
            BeginDrawing();
            ASSERT_TRUE(play_frame(shell, assets, test_tile_layer()).has_value());
            EndDrawing();
            FrameSounds sounds;
            ASSERT_TRUE(update_play_frame(shell.game, scripted(n, previous), sounds).has_value());
        }
        ASSERT_TRUE(shell.game.play.has_value());
        // Draws the state left by the last update, which the loop itself never drew.
        const Frame frame =
            draw_window_frame([&] { ASSERT_TRUE(play_frame(shell, assets, test_tile_layer())); });
        EXPECT_FALSE(all_black(frame));
    }
}

TEST(OddLevelsDrawn, EditorView) {
    const Assets& assets = test_assets();
    resize_window(864, 864);
    GridPicture picture = make_grid_picture();  // kept from level to level, as from frame to frame
    for (const OddLevel& odd : odd_levels()) {
        SCOPED_TRACE(odd.name);
        EditorState state = editor_state_for("unused.json", read_odd(odd));
        const float width = float(grid_width(state) * TILE_SIZE);
        const float height = float(grid_height(state) * TILE_SIZE);
        // Three corners, a point 500 beyond the bottom left one, and the middle, at zooms from 1
        // down to an eighth.
        const EditorCamera views[] = {{{0, 0}, 1},
                                      {{width, height}, 1},
                                      {{width, 0}, 0.25f},
                                      {{-500, height + 500}, 1},
                                      {{width / 2, height / 2}, 0.125f}};
        for (const EditorCamera& view : views) {
            state.camera = view;
            const CellRect cells = visible_cells(state, 864, 864);
            // The ends are exclusive, so they may equal the grid's size but not pass it.
            ASSERT_LE(cells.row_end, grid_height(state));
            ASSERT_LE(cells.col_end, grid_width(state));
            const Frame frame = draw_window_frame([&] {
                // Starting from black means that any colour found below was drawn by the level.
                ClearBackground(BLACK);
                BeginMode2D(editor_camera2d(state.camera));
                draw_editor_level(state, assets, cells, picture,
                                  grid_drawing(state.camera, picture));
                EndMode2D();
            });
            // A view wholly off the grid has an empty cell range and may stay black.
            if (cells.row_begin < cells.row_end && cells.col_begin < cells.col_end) {
                EXPECT_FALSE(all_black(frame)) << "tiles in view, nothing drawn";
            }
        }
    }
    unload_grid_picture(picture);
}
