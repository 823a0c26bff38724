// The editor's picture, drawn for real into an off-screen texture (run under a display).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "editor/jobs/proof_job.h"
#include "editor/jobs/proof_status_text.h"
#include "editor/ops/author_view_layout.h"
#include "editor/ops/edit_history.h"
#include "editor/ops/editor_camera.h"
#include "editor/ops/grid_ops.h"
#include "editor/ops/panel_layout.h"
#include "editor/ops/panel_rows.h"
#include "editor/ops/placement.h"
#include "editor/ops/recorded_edits.h"
#include "editor/ops/recorded_property_edits.h"
#include "editor/screen/author_view_layers.h"
#include "editor/screen/draw_author_view.h"
#include "editor/screen/draw_editor.h"
#include "editor/screen/draw_key_sheet.h"
#include "editor/screen/draw_lint_marks.h"
#include "editor/screen/draw_palette.h"
#include "editor/screen/draw_proof.h"
#include "editor/screen/draw_properties_panel.h"
#include "editor/screen/draw_selection.h"
#include "editor/screen/draw_spawns_and_speakers.h"
#include "level/level_file.h"
#include "raylib.h"
#include "render/draw_dialogue.h"
#include "render/tile_atlas.h"
#include "sim/play_state.h"

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;

class EditorDraw : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(WIDTH, HEIGHT, "editor draw test");
        assets_ = new Assets(load_assets());
        // Tile pictures of the test's own, each kind a different colour with a gradient
        // across it, so that any tile drawn in the wrong place or shifted shows.
        for (int k = 0; k < TILE_KIND_COUNT; ++k) {
            Image image = GenImageGradientLinear(TILE_SIZE, TILE_SIZE, 45, tile_colour(k), WHITE);
            tile_textures_[size_t(k)] = LoadTextureFromImage(image);
            UnloadImage(image);
        }
        assets_->tile_atlas = make_tile_atlas(tile_textures_);
        target_ = LoadRenderTexture(WIDTH, HEIGHT);
    }
    static void TearDownTestSuite() {
        UnloadRenderTexture(target_);
        CloseWindow();
    }

    // The picture of `state` with the tiles of `tiles`, as RGBA bytes, its grid drawn `how`.
    static std::vector<unsigned char> picture(const EditorState& state, const CellRect& tiles,
                                              GridPicture& grid, GridDrawing how) {
        BeginTextureMode(target_);
        ClearBackground(BLACK);
        BeginMode2D(editor_camera2d(state.camera));
        draw_editor_level(state, *assets_, tiles, grid, how);
        EndMode2D();
        EndTextureMode();
        return read_back();
    }
    // The target's pixels, RGBA, as stored (see pixel).
    static std::vector<unsigned char> read_back(const RenderTexture2D& target = target_) {
        Image image = LoadImageFromTexture(target.texture);
        ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
        const auto* bytes = static_cast<const unsigned char*>(image.data);
        std::vector<unsigned char> out(
            bytes, bytes + size_t(target.texture.width) * size_t(target.texture.height) * 4);
        UnloadImage(image);
        return out;
    }
    // The editor's whole frame picture as the editor draws it: the level, the selection,
    // then the author's view (when it is on) for the mouse at `mouse`.
    static std::vector<unsigned char> frame_picture(const EditorState& state, Vec2 mouse) {
        return picture_with(state, [&] {
            draw_selection(state);
            draw_author_view(state, *assets_, mouse, {WIDTH, HEIGHT});
        });
    }
    // The properties panel alone, over black.
    static std::vector<unsigned char> panel_picture(const EditorState& state) {
        BeginTextureMode(target_);
        ClearBackground(BLACK);
        draw_properties_panel(state, *assets_, {WIDTH, HEIGHT});
        EndTextureMode();
        return read_back();
    }
    // The game's dialogue box with the whole of `line`, speaking from below the box, as the
    // play screen draws it on a canvas at scale 1.
    static std::vector<unsigned char> dialogue_box_picture(const DialogueLine& line) {
        const std::vector<DialogueLine> lines{line};
        PlayState play;
        play.dialogue = {lines, line.text.size(), true};
        play.player_pos = {414, 600};
        BeginTextureMode(target_);
        ClearBackground(BLACK);
        draw_dialogue(play, {432, 432}, *assets_);
        EndTextureMode();
        return read_back();
    }
    // The same with the layers round the panel, as the editor's frame draws them.
    static std::vector<unsigned char> layered_picture(EditorState& state, AuthorViewLayers& layers,
                                                      Vec2 mouse) {
        return picture_with(state, [&] {
            lay_out_author_view_layers(state, layers, *assets_, mouse, {WIDTH, HEIGHT});
            draw_author_view_under(state, layers, *assets_, {WIDTH, HEIGHT});
            draw_author_view(state, *assets_, mouse, {WIDTH, HEIGHT});
            draw_author_view_over(state, layers, *assets_, mouse, {WIDTH, HEIGHT});
        });
    }
    // The level, then `draw` over it in window pixels, in `target`.
    static std::vector<unsigned char> picture_with(const EditorState& state,
                                                   const std::function<void()>& draw,
                                                   const RenderTexture2D& target = target_) {
        BeginTextureMode(target);
        ClearBackground(BLACK);
        BeginMode2D(editor_camera2d(state.camera));
        GridPicture tile_by_tile;
        draw_editor_level(state, *assets_, all_cells(state), tile_by_tile,
                          GridDrawing::tile_by_tile);
        EndMode2D();
        draw();
        EndTextureMode();
        return read_back(target);
    }
    static std::vector<unsigned char> picture(const EditorState& state, const CellRect& tiles) {
        GridPicture tile_by_tile;
        return picture(state, tiles, tile_by_tile, GridDrawing::tile_by_tile);
    }

    // The pixel at window point (x, y). Render textures are stored bottom row first.
    static Color pixel(const std::vector<unsigned char>& rgba, int x, int y) {
        const size_t i = (size_t(HEIGHT - 1 - y) * WIDTH + size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }

    static Color tile_colour(int kind) {
        return {static_cast<unsigned char>(40 + kind * 6),
                static_cast<unsigned char>(200 - kind * 5),
                static_cast<unsigned char>(kind % 2 ? 30 : 220), 255};
    }

    static CellRect all_cells(const EditorState& state) {
        return {0, grid_height(state), 0, grid_width(state)};
    }

    static inline Assets* assets_ = nullptr;
    static inline std::array<Texture2D, TILE_KIND_COUNT> tile_textures_{};  // the test's own
    static inline RenderTexture2D target_{};
};

// A grid of every tile kind in turn, so that a tile drawn in the wrong place shows.
EditorState patterned(size_t rows, size_t cols) {
    Level level;
    for (size_t r = 0; r < rows; ++r) {
        TileRow row;
        for (size_t c = 0; c < cols; ++c)
            row.push_back(TileKind((r * 7 + c) % TILE_KIND_COUNT));
        level.tiles.push_back(row);
    }
    level.start = {3, 4};
    level.finish = {{5, 5}};
    level.carrots = {{6, 6}};
    level.enemies = {{{7, 7}, EnemyKind::turret}, {{2, 9}, EnemyKind::flyer}};
    return editor_state_for("f.json", level);
}

bool same_colour(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST_F(EditorDraw, SkippingTilesOutsideTheWindowChangesNoPixel) {
    const EditorCamera cameras[] = {
        {},
        {{-300, -200}, 1},
        {{700.5f, 350.25f}, 1},
        {{900, 700}, 0.5f},
        {{400, 400}, 0.125f},
        {{1000, 800}, 3},
        {{-1000, -1000}, 1},
    };
    EditorState state = patterned(40, 60);
    for (const EditorCamera& camera : cameras) {
        SCOPED_TRACE(testing::Message()
                     << camera.target.x << ", " << camera.target.y << " zoom " << camera.zoom);
        state.camera = camera;
        const std::vector<unsigned char> culled =
            picture(state, visible_cells(state, WIDTH, HEIGHT));
        const std::vector<unsigned char> full = picture(state, all_cells(state));
        EXPECT_TRUE(culled == full);
    }
}

TEST_F(EditorDraw, AirIsDrawnLikeAnyTileAndFinishCellsCoverThePlayer) {
    EditorState state = new_editor_state("f.json");
    state.level.start = {1, 1};
    state.level.finish = {{1, 1}};
    state.camera.target = {300, 400};  // the grid's corner at window point (132, 32)
    const std::vector<unsigned char> rgba = picture(state, visible_cells(state, WIDTH, HEIGHT));
    EXPECT_TRUE(same_colour(pixel(rgba, 131, 100), BLACK));
    EXPECT_TRUE(same_colour(pixel(rgba, 200, 31), BLACK));
    Image air = LoadImageFromTexture(tile_textures_[size_t(TileKind::air)]);
    for (const auto& [row, col, x, y] : {std::array{0, 11, 30, 6}, std::array{11, 0, 0, 35}}) {
        SCOPED_TRACE(testing::Message() << "cell " << row << ", " << col);
        EXPECT_TRUE(same_colour(pixel(rgba, 132 + 36 * col + x, 32 + 36 * row + y),
                                GetImageColor(air, x, y)));
    }
    UnloadImage(air);
    EXPECT_TRUE(same_colour(pixel(rgba, 132 + 36 + 18, 32 + 36 + 18), BROWN));
}

// A pixel whose centre lies on the edge between two texels (of one tile, or of two cells)
// may show either of them: the two ways of drawing round that centre independently.
bool centre_on_texel_edge(const EditorCamera& camera, int x, int y) {
    const auto on_edge = [](double world) { return std::abs(world - std::round(world)) < 1e-3; };
    return on_edge((x + 0.5 - EDITOR_VIEW_CENTER) / camera.zoom + camera.target.x) ||
           on_edge((y + 0.5 - EDITOR_VIEW_CENTER) / camera.zoom + camera.target.y);
}

// The grid picture against the tiles drawn one by one, at every zoom the editor reaches
// from 1/8 to 8. The tolerance: none, apart from pixels whose centre lies exactly on a
// texel edge. A view off the texel grid has no such pixel at any of these zooms, so the
// two pictures must be identical; a view on the cell grid puts whole rows and columns of
// pixel centres on edges when zoomed out, and only those may differ.
TEST_F(EditorDraw, TheGridPictureShowsTheTilesAtEveryZoom) {
    EditorState state = patterned(90, 120);
    for (const Vec2 target : {Vec2{700.3f, 350.2f}, Vec2{720, 360}}) {
        for (const float zoom : {0.125f, 0.25f, 0.5f, 1.f, 2.f, 4.f, 8.f}) {
            SCOPED_TRACE(testing::Message()
                         << "target " << target.x << ", " << target.y << " zoom " << zoom);
            state.camera = {target, zoom};
            const CellRect cells = visible_cells(state, WIDTH, HEIGHT);
            GridPicture grid = make_grid_picture();
            ASSERT_TRUE(grid_picture_usable(grid));
            const std::vector<unsigned char> tiles = picture(state, cells);
            const std::vector<unsigned char> one =
                picture(state, cells, grid, GridDrawing::picture);
            unload_grid_picture(grid);
            int off_edge_differences = 0;
            for (int y = 0; y < HEIGHT; ++y) {
                for (int x = 0; x < WIDTH; ++x) {
                    if (!same_colour(pixel(tiles, x, y), pixel(one, x, y)) &&
                        !centre_on_texel_edge(state.camera, x, y) && ++off_edge_differences <= 3) {
                        ADD_FAILURE() << "pixel " << x << ", " << y << " differs";
                    }
                }
            }
            EXPECT_EQ(off_edge_differences, 0);
        }
    }
}

// One picture kept across edits, as the editor keeps it from frame to frame.
TEST_F(EditorDraw, TheGridPictureFollowsPaintingAndRowAndColumnOperations) {
    struct EditCase {
        const char* name;
        std::function<void(EditorState&)> edit;
    };
    const EditCase edits[] = {
        {"nothing yet", [](EditorState&) {}},
        {"a painted cell",
         [](EditorState& s) {
             s.brush = TileKind::usagi;
             paint_cell(s.level, {20, 30}, s.brush);
         }},
        {"a second cell in the same row",
         [](EditorState& s) {
             s.brush = TileKind::rock;
             paint_cell(s.level, {20, 41}, s.brush);
         }},
        {"a duplicated row", [](EditorState& s) { duplicate_row(s.level, 10); }},
        {"a deleted column", [](EditorState& s) { delete_column(s.level, 3); }},
        {"a duplicated column", [](EditorState& s) { duplicate_column(s.level, 50); }},
        {"a deleted row", [](EditorState& s) { delete_row(s.level, 0); }},
    };
    EditorState state = patterned(60, 80);
    state.camera = {{1000.3f, 700.2f}, 0.25f};
    GridPicture grid = make_grid_picture();
    ASSERT_TRUE(grid_picture_usable(grid));
    for (const EditCase& edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.edit(state);
        const CellRect cells = visible_cells(state, WIDTH, HEIGHT);
        EXPECT_TRUE(picture(state, cells, grid, GridDrawing::picture) == picture(state, cells));
    }
    unload_grid_picture(grid);
}

TEST_F(EditorDraw, TheEditorDrawsThePictureOnlyWhenZoomedOut) {
    GridPicture grid = make_grid_picture();
    GridPicture none;
    const struct {
        float zoom;
        const GridPicture& picture;
        GridDrawing expected;
    } cases[] = {
        {0.125f, grid, GridDrawing::picture},      {0.5f, grid, GridDrawing::picture},
        {1, grid, GridDrawing::tile_by_tile},      {8, grid, GridDrawing::tile_by_tile},
        {0.125f, none, GridDrawing::tile_by_tile},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(grid_drawing({{0, 0}, c.zoom}, c.picture), c.expected) << "zoom " << c.zoom;
    }
    unload_grid_picture(grid);
}

// A grid with more rows or columns than the renderer's largest texture has no picture: it
// is drawn tile by tile, never as air. The limit is lowered instead of making a huge grid.
TEST_F(EditorDraw, AGridLargerThanTheLargestTextureIsDrawnTileByTile) {
    const struct {
        const char* name;
        size_t rows, cols;
    } cases[] = {{"too wide", 60, 81}, {"too tall", 81, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState state = patterned(c.rows, c.cols);
        state.camera = {{1000.3f, 700.2f}, 0.25f};
        GridPicture grid = make_grid_picture();
        ASSERT_TRUE(grid_picture_usable(grid));
        ASSERT_TRUE(grid_picture_fits(grid, c.rows, c.cols)) << "the renderer's own limit";
        grid.max_texture_size = 80;
        EXPECT_FALSE(grid_picture_fits(grid, c.rows, c.cols));
        const CellRect cells = visible_cells(state, WIDTH, HEIGHT);
        EXPECT_TRUE(picture(state, cells, grid, GridDrawing::picture) == picture(state, cells));
        EXPECT_EQ(grid.kinds.id, 0u) << "no texture for a grid that does not fit";
        grid.max_texture_size = 81;  // now it fits, and the picture is drawn
        EXPECT_TRUE(picture(state, cells, grid, GridDrawing::picture) == picture(state, cells));
        EXPECT_NE(grid.kinds.id, 0u);
        unload_grid_picture(grid);
    }
}

// The author's view: off, the frame is the level alone; on, the cell under the mouse is
// outlined and the panel darkens its corner, in window pixels at any zoom.
TEST_F(EditorDraw, TheAuthorsViewOutlinesTheCellUnderTheMouseAndShowsItsPanelOnlyWhenOn) {
    EditorState state = patterned(20, 20);
    struct Case {
        const char* name;
        float zoom;
    };
    for (const Case c : {Case{"zoom 1", 1}, Case{"zoomed in", 2}, Case{"zoomed out", 0.5f}}) {
        SCOPED_TRACE(c.name);
        state.camera = {{600, 600}, c.zoom};
        const GridPos cell{14, 16};
        const float size = TILE_SIZE * c.zoom;
        // The cell's top-left corner in the window.
        const int left =
            int(std::lround((cell.col * TILE_SIZE - 600) * c.zoom + EDITOR_VIEW_CENTER));
        const int top =
            int(std::lround((cell.row * TILE_SIZE - 600) * c.zoom + EDITOR_VIEW_CENTER));
        const Vec2 mouse{left + size / 2, top + size / 2};
        ASSERT_GT(left, int(AUTHOR_PANEL.x + AUTHOR_PANEL.width));
        ASSERT_LT(top + int(size), HEIGHT);

        state.author_view = false;
        const std::vector<unsigned char> off = frame_picture(state, mouse);
        EXPECT_EQ(off, picture(state, all_cells(state))) << "the view off adds nothing";

        state.author_view = true;
        const std::vector<unsigned char> on = frame_picture(state, mouse);
        const int middle_y = top + int(size / 2);
        const int middle_x = left + int(size / 2);
        for (auto [x, y] : {std::pair{left, middle_y}, std::pair{left + 1, middle_y},
                            std::pair{left + int(size) - 1, middle_y}, std::pair{middle_x, top},
                            std::pair{middle_x, top + int(size) - 1}}) {
            const Color seen = pixel(on, x, y);
            EXPECT_TRUE(seen.r == CURSOR_OUTLINE_COLOUR.r && seen.g == CURSOR_OUTLINE_COLOUR.g &&
                        seen.b == CURSOR_OUTLINE_COLOUR.b)
                << "at " << x << ", " << y;
        }
        // Inside the outline the tile is as before, and so are cells away from the mouse.
        EXPECT_TRUE(same_colour(pixel(on, middle_x, middle_y), pixel(off, middle_x, middle_y)));
        EXPECT_TRUE(
            same_colour(pixel(on, WIDTH - 5, HEIGHT - 5), pixel(off, WIDTH - 5, HEIGHT - 5)));

        // The panel: its bottom-right corner holds no text and is the level darkened.
        const int px = int(AUTHOR_PANEL.x + AUTHOR_PANEL.width) - 3;
        const int py = int(AUTHOR_PANEL.y + AUTHOR_PANEL.height) - 3;
        const Color under = pixel(off, px, py);
        const Color panel = pixel(on, px, py);
        const float keep = 1 - AUTHOR_PANEL_COLOUR.a / 255.0f;
        EXPECT_NEAR(panel.r, under.r * keep, 2);
        EXPECT_NEAR(panel.g, under.g * keep, 2);
        EXPECT_NEAR(panel.b, under.b * keep, 2);
        EXPECT_GT(int(under.r) + under.g + under.b, int(panel.r) + panel.g + panel.b + 60);
        // Its text: some pixels in the panel are light.
        int light = 0;
        for (int y = int(AUTHOR_PANEL.y); y < int(AUTHOR_PANEL.y + AUTHOR_PANEL.height); ++y) {
            for (int x = int(AUTHOR_PANEL.x); x < int(AUTHOR_PANEL.x + AUTHOR_PANEL.width); ++x) {
                const Color p = pixel(on, x, y);
                light += p.r > 200 && p.g > 200 && p.b > 200;
            }
        }
        EXPECT_GT(light, 100);
    }
}

// The cells of the last undo are tinted while the marks last, and only with the view on.
TEST_F(EditorDraw, TheAuthorsViewMarksTheCellsOfTheLastUndoWhileTheMarkLasts) {
    EditorState state = patterned(20, 20);
    state.camera = {{200, 200}, 1};
    state.history.changed = {CellRect{5, 6, 5, 7}};  // row 5, columns 5 and 6
    const Vec2 mouse{600, 460};                      // away from the marked cells
    const int x = int((5 * TILE_SIZE - 200) + EDITOR_VIEW_CENTER) + 10;
    const int y = int((5 * TILE_SIZE - 200) + EDITOR_VIEW_CENTER) + 10;
    state.author_view = true;
    state.change_mark_frames = 0;
    const Color unmarked = pixel(frame_picture(state, mouse), x, y);
    state.change_mark_frames = CHANGE_MARK_FRAMES;
    const Color marked = pixel(frame_picture(state, mouse), x, y);
    const float a = CHANGE_MARK_COLOUR.a / 255.0f;
    EXPECT_NEAR(marked.r, unmarked.r * (1 - a) + CHANGE_MARK_COLOUR.r * a, 2);
    EXPECT_NEAR(marked.g, unmarked.g * (1 - a) + CHANGE_MARK_COLOUR.g * a, 2);
    EXPECT_NEAR(marked.b, unmarked.b * (1 - a) + CHANGE_MARK_COLOUR.b * a, 2);
    state.author_view = false;
    EXPECT_TRUE(same_colour(pixel(frame_picture(state, mouse), x, y),
                            pixel(picture(state, all_cells(state)), x, y)));
}

// The panel says "unsaved" while the level differs from its file, and only then.
TEST_F(EditorDraw, TheAuthorsPanelShowsTheUnsavedMarkOnlyWhileThereAreUnsavedChanges) {
    EditorState state = patterned(20, 20);
    state.author_view = true;
    const Vec2 mouse{600, 460};
    const auto light_in_panel = [&] {
        const std::vector<unsigned char> rgba = frame_picture(state, mouse);
        int light = 0;
        for (int y = int(AUTHOR_PANEL.y); y < int(AUTHOR_PANEL.y + AUTHOR_PANEL.height); ++y) {
            for (int x = int(AUTHOR_PANEL.x); x < int(AUTHOR_PANEL.x + AUTHOR_PANEL.width); ++x) {
                const Color p = pixel(rgba, x, y);
                light += p.r > 200 && p.g > 200 && p.b > 200;
            }
        }
        return light;
    };
    const int saved = light_in_panel();
    add_carrot_recorded(state, {0, 0});
    const int unsaved = light_in_panel();
    mark_saved(state);
    const int saved_again = light_in_panel();
    EXPECT_GT(unsaved, saved + 50) << "the mark's text";
    EXPECT_EQ(saved_again, saved);
}

// The properties panel: closed it adds nothing; open it darkens the window's right side,
// lights the chosen row and writes its rows in light text.
TEST_F(EditorDraw, ThePropertiesPanelShowsOnlyWhenOpenWithTheChosenRowLit) {
    EditorState state = patterned(20, 20);
    state.level.start_dialogue = {{"Hello", std::nullopt}};
    const Vec2 mouse{20, 460};
    const std::vector<unsigned char> level = frame_picture(state, mouse);
    std::vector<unsigned char> black(level.size(), 0);
    for (size_t i = 3; i < black.size(); i += 4)
        black[i] = 255;
    EXPECT_EQ(panel_picture(state), black) << "closed: nothing is drawn";
    state.panel.open = true;
    const PanelLayout layout = panel_layout({WIDTH, HEIGHT});
    ASSERT_GT(layout.rows_shown, 5u);
    for (size_t chosen : {0u, 4u}) {
        SCOPED_TRACE(testing::Message() << "row " << chosen << " chosen");
        state.panel.focus = chosen;
        const std::vector<unsigned char> rgba = panel_picture(state);
        // A point near the right end of each row, where no text reaches.
        const int x = int(layout.rows.x + layout.rows.width - layout.row_height - 4);
        for (size_t row = 0; row < 6; ++row) {
            const int y = int(layout.rows.y + (float(row) + 0.5f) * layout.row_height);
            const Color seen = pixel(rgba, x, y);
            const Color want = row == chosen ? PANEL_CHOSEN_ROW_COLOUR : BLACK;
            EXPECT_TRUE(seen.r == want.r && seen.g == want.g && seen.b == want.b) << "row " << row;
        }
        int light = 0;
        for (int y = int(layout.rows.y); y < int(layout.rows.y + 6 * layout.row_height); ++y) {
            for (int px = int(layout.rows.x); px < x; ++px) {
                const Color p = pixel(rgba, px, y);
                light += p.r > 200 && p.g > 200 && p.b > 200;
            }
        }
        EXPECT_GT(light, 600) << "the rows' text";
        // Left of the panel, nothing is drawn.
        EXPECT_TRUE(same_colour(pixel(rgba, int(layout.panel.x) - 2, 100), BLACK));
    }
}

// The chosen line in the panel is laid out as the dialogue box lays it out: the same words
// on each of the box's lines, at the same places (the ink of each line starts and ends
// within a pixel of the box's; a glyph edge on a pixel centre may round either way at
// another place in the window). A line that needs more lines than the box shows gets the
// warning under the preview.
TEST_F(EditorDraw, ThePanelShowsALineWrappedExactlyAsTheDialogueBoxAndWarnsWhenItOverflows) {
    const std::string long_word(40, 'W');
    const auto repeated = [](const char* word, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += word;
        return text;
    };
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"one word", "Hi"},
        {"wrapped", "Carrots grow where the grass is greenest, so keep walking to the right."},
        {"two spaces stay two", "Mind  the  thorns,  little  one,  and  the  blobs  too  please."},
        {"a word wider than the box", "Look: " + long_word + " there."},
        {"a word that just fits", "a " + repeated("m", 20) + " b " + repeated("i", 60)},
        {"five lines", repeated("word ", 30)},
        {"eight lines", repeated("words ", 48)},
    };
    EditorState state = patterned(20, 20);
    state.panel.open = true;
    const PanelLayout layout = panel_layout({WIDTH, HEIGHT});
    ASSERT_EQ(layout.scale, 1);
    const int px = int(layout.preview.x), py = int(layout.preview.y);
    const int box_x = int(DIALOGUE_BOX.x), box_y = int(DIALOGUE_BOX.y);
    // The columns of dark pixels in one band of rows of a picture, relative to the box.
    struct Ink {
        int first = 1000, last = -1;
    };
    const auto ink = [](const std::vector<unsigned char>& rgba, int x0, int y0, int top,
                        int bottom) {
        Ink found;
        for (int dy = top; dy < bottom; ++dy) {
            for (int dx = 4; dx < int(DIALOGUE_BOX.width) - 4; ++dx) {
                if (pixel(rgba, x0 + dx, y0 + dy).r < 128) {
                    found.first = std::min(found.first, dx);
                    found.last = std::max(found.last, dx);
                }
            }
        }
        return found;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.level.start_dialogue = {{c.text, std::nullopt}};
        state.panel.focus = panel_row_index(state.level, {PanelRowKind::start_line, 0});
        const std::vector<unsigned char> panel = panel_picture(state);
        const std::vector<unsigned char> box = dialogue_box_picture(state.level.start_dialogue[0]);
        int inked_lines = 0;
        // The box's five lines at 18, 36, ... on the canvas: 6, 24, ... below its top.
        for (int line = 0; line < DIALOGUE_BOX_LINES; ++line) {
            SCOPED_TRACE(testing::Message() << "line " << line);
            const int top = 6 + 18 * line, bottom = top + 17;
            const Ink in_game = ink(box, box_x, box_y, top, bottom);
            const Ink shown = ink(panel, px, py, top, bottom);
            inked_lines += in_game.last >= 0;
            EXPECT_EQ(shown.last >= 0, in_game.last >= 0);
            EXPECT_NEAR(shown.first, in_game.first, 1);
            EXPECT_NEAR(shown.last, in_game.last, 1);
        }
        EXPECT_GT(inked_lines, 0);

        const int lines = dialogue_line_count(c.text, assets_->font);
        int warning = 0;
        for (int y = py + int(layout.preview.height); y < py + int(layout.preview.height) + 26;
             ++y) {
            for (int x = px; x < px + int(layout.preview.width); ++x) {
                const Color p = pixel(panel, x, y);
                warning += p.r > 180 && p.g < 140 && p.b < 120;
            }
        }
        EXPECT_EQ(warning > 20, lines > DIALOGUE_BOX_LINES) << lines << " lines";
    }
}

// F6's win drawn over the level under the editor's camera as `map --route` draws it: the
// magenta way through the player's places and the yellow disc where the level was won, and
// the proof's words in the bottom-left corner; none of it once an edit has cleared it.
TEST_F(EditorDraw, AWinFoundByF6IsDrawnOverTheLevelWithItsRoute) {
    Result<ParsedLevel> level = load_level_file(SOLVE_LEVELS "/long_jump.json");
    ASSERT_TRUE(level.has_value());
    EditorState state = editor_state_for("long_jump.json", *level);
    // The level's top-left corner at window point (100, 20), so all of it shows.
    state.camera = {{EDITOR_VIEW_CENTER - 100, EDITOR_VIEW_CENTER - 20}, 1};
    ProofJob job;
    EditorInput f6;
    f6.pressed = f6.held = editor_key_bit(EditorKey::f6);
    update_proof(job, state, f6);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (job.status == ProofStatus::searching && std::chrono::steady_clock::now() < give_up)
        update_proof(job, state, EditorInput{});
    ASSERT_EQ(job.status, ProofStatus::won);
    ASSERT_TRUE(job.route && job.route->won_at);

    const auto drawn = [&](const ProofJob& shown) {
        BeginTextureMode(target_);
        ClearBackground(BLACK);
        BeginMode2D(editor_camera2d(state.camera));
        GridPicture tile_by_tile;
        draw_editor_level(state, *assets_, all_cells(state), tile_by_tile,
                          GridDrawing::tile_by_tile);
        draw_proof_route(shown);
        EndMode2D();
        draw_proof_status(shown, *assets_, {WIDTH, HEIGHT});
        EndTextureMode();
        return read_back();
    };
    const auto at = [&](const std::vector<unsigned char>& rgba, Vec2 world) {
        return pixel(rgba, int(world.x - state.camera.target.x + EDITOR_VIEW_CENTER),
                     int(world.y - state.camera.target.y + EDITOR_VIEW_CENTER));
    };
    const auto count = [](const std::vector<unsigned char>& rgba, Color colour) {
        int n = 0;
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
                n += same_colour(pixel(rgba, x, y), colour);
        return n;
    };
    const ProofJob none;
    const std::vector<unsigned char> proved = drawn(job);
    EXPECT_TRUE(same_colour(at(proved, *job.route->won_at), YELLOW));
    // A place the player passed halfway along the way, away from the start and the end.
    const std::vector<Vec2>& way = job.route->legs.front();
    ASSERT_GT(way.size(), 4u);
    EXPECT_TRUE(same_colour(at(proved, way[way.size() / 2]), MAGENTA));
    EXPECT_GT(count(proved, MAGENTA), 200);
    // The words in their box: light pixels in the bottom-right corner that are not the level's.
    const std::vector<unsigned char> level_alone = drawn(none);
    int light = 0;
    for (int y = HEIGHT - 60; y < HEIGHT - 8; ++y)
        for (int x = WIDTH - 300; x < WIDTH - 8; ++x) {
            const Color p = pixel(proved, x, y);
            light +=
                p.r > 200 && p.g > 200 && p.b > 200 && !same_colour(p, pixel(level_alone, x, y));
        }
    EXPECT_GT(light, 50) << "the proof's words";

    add_carrot_recorded(state, {0, 0});
    update_proof(job, state, EditorInput{});
    EXPECT_TRUE(drawn(job) == drawn(none)) << "an edit clears all the proof showed";
}

// F6 on a level lint knows cannot be won: no route, and the box's words, "impossible" and
// the reason, all inside the smallest window the editor is made for.
TEST_F(EditorDraw, AnImpossibleProofShowsItsReasonInsideASmallWindow) {
    Result<ParsedLevel> level = load_level_file(SOLVE_LEVELS "/walled_finish.json");
    ASSERT_TRUE(level.has_value());
    const EditorState state = editor_state_for("walled_finish.json", *level);
    ProofJob job;
    EditorInput f6;
    f6.pressed = f6.held = editor_key_bit(EditorKey::f6);
    update_proof(job, state, f6);
    ASSERT_EQ(job.status, ProofStatus::impossible);

    BeginTextureMode(target_);
    ClearBackground(BLACK);
    BeginMode2D(editor_camera2d(state.camera));
    draw_proof_route(job);
    EndMode2D();
    draw_proof_status(job, *assets_, {WIDTH, HEIGHT});
    EndTextureMode();
    const std::vector<unsigned char> shown = read_back();
    // Rows of text, told apart by the unlit rows between them, and how far left they reach.
    int bands = 0, leftmost = WIDTH;
    bool in_band = false;
    for (int y = 0; y < HEIGHT; ++y) {
        bool lit = false;
        for (int x = 0; x < WIDTH; ++x) {
            const Color p = pixel(shown, x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) {
                lit = true;
                leftmost = std::min(leftmost, x);
            }
            EXPECT_FALSE(same_colour(p, MAGENTA)) << "no route: there is no win";
        }
        bands += lit && !in_band;
        in_band = lit;
    }
    // The reason wrapped to the box: more rows than the status's two lines, none dropped.
    EXPECT_GT(bands, int(proof_status_lines(job).size()));
    EXPECT_GT(leftmost, 8) << "the box reaches past the window's left edge";
}

// Pixels of `rgba` that are light (text) inside the window rectangle.
int light_pixels(const std::vector<unsigned char>& rgba, Rectangle r,
                 const std::function<Color(const std::vector<unsigned char>&, int, int)>& at) {
    int light = 0;
    for (int y = std::max(0, int(r.y)); y < std::min(HEIGHT, int(r.y + r.height)); ++y) {
        for (int x = std::max(0, int(r.x)); x < std::min(WIDTH, int(r.x + r.width)); ++x) {
            const Color p = at(rgba, x, y);
            light += p.r > 200 && p.g > 200 && p.b > 200;
        }
    }
    return light;
}

// A 12 x 16 level of air whose window corner is at (72, 72) at zoom 1.
EditorState airy() {
    EditorState state = new_editor_state("a.json");
    state.level.tiles.assign(12, TileRow(16, TileKind::air));
    state.level.start = {0, 0};
    state.camera.target = {360, 360};
    mark_saved(state);
    return state;
}

// With the view off, the layers round the panel add nothing, whatever the level holds.
TEST_F(EditorDraw, TheLayersOfTheAuthorsViewDrawNothingWhileItIsOff) {
    EditorState state = airy();
    state.level.timed_spawns = {{5, {{4, 4}, EnemyKind::crawler}}};
    state.level.start_dialogue = {{"hi", GridPos{2, 2}}};
    state.level.carrots = {{11, 3}};
    state.level.tiles[11][3] = TileKind::rock;  // lint warns about it
    state.key_sheet_page = 1;
    AuthorViewLayers layers = start_author_view_layers(*assets_);
    const std::vector<unsigned char> plain = picture(state, all_cells(state));
    EXPECT_TRUE(layered_picture(state, layers, {300, 300}) == plain);
    state.author_view = true;
    EXPECT_TRUE(layered_picture(state, layers, {300, 300}) != plain);
}

// A timed spawn is its enemy drawn at half strength over the level, its second under it.
TEST_F(EditorDraw, TimedSpawnsAreTheirEnemiesTranslucentWithTheirSecond) {
    EditorState state = airy();
    const GridPos cell{4, 6};
    const int left = 72 + 36 * cell.col, top = 72 + 36 * cell.row;
    state.level.timed_spawns = {{42, {cell, EnemyKind::armored_crawler}}};
    const std::vector<unsigned char> under = picture(state, all_cells(state));
    EditorState opaque = state;
    opaque.level.enemies = {{cell, EnemyKind::armored_crawler}};
    const std::vector<unsigned char> full = picture(opaque, all_cells(opaque));
    const std::vector<unsigned char> spawn =
        picture_with(state, [&] { draw_spawns_and_speakers(state, *assets_, WIDTH, HEIGHT); });
    int sprite_pixels = 0, halfway = 0;
    for (int y = top; y < top + 36; ++y) {
        for (int x = left; x < left + 36; ++x) {
            const Color a = pixel(under, x, y), b = pixel(full, x, y), c = pixel(spawn, x, y);
            if (std::abs(int(a.r) - b.r) + std::abs(int(a.g) - b.g) + std::abs(int(a.b) - b.b) <
                90) {
                continue;
            }
            ++sprite_pixels;
            halfway += std::abs(c.r - (a.r + b.r) / 2.0) < 4 &&
                       std::abs(c.g - (a.g + b.g) / 2.0) < 4 &&
                       std::abs(c.b - (a.b + b.b) / 2.0) < 4;
        }
    }
    EXPECT_GT(sprite_pixels, 100) << "the enemy's picture covers much of its cell";
    EXPECT_GT(halfway, sprite_pixels * 9 / 10) << "half way between the level and the enemy";
    // "42 s" below the cell.
    const Rectangle label{float(left - 10), float(top + 36), 56, 18};
    EXPECT_GT(light_pixels(spawn, label, pixel), 15);
    EXPECT_EQ(light_pixels(under, label, pixel), 0);
    // Off the window: nothing drawn, nothing lost.
    state.camera.target = {5000, 5000};
    EXPECT_TRUE(picture_with(state, [&] {
                    draw_spawns_and_speakers(state, *assets_, WIDTH, HEIGHT);
                }) == picture(state, all_cells(state)));
}

TEST_F(EditorDraw, SpeakersCellsAreOutlinedAndNamedByTheirLines) {
    EditorState state = airy();
    const GridPos cell{5, 3};
    const int left = 72 + 36 * cell.col, top = 72 + 36 * cell.row;
    state.level.finish_dialogue = {{"one", std::nullopt}, {"two", cell}};
    const std::vector<unsigned char> under = picture(state, all_cells(state));
    const std::vector<unsigned char> marked =
        picture_with(state, [&] { draw_spawns_and_speakers(state, *assets_, WIDTH, HEIGHT); });
    for (auto [x, y] : {std::pair{left, top + 18}, std::pair{left + 35, top + 20},
                        std::pair{left + 10, top + 35}}) {
        EXPECT_TRUE(same_colour(pixel(marked, x, y), SPEAKER_COLOUR)) << x << ", " << y;
    }
    EXPECT_TRUE(same_colour(pixel(marked, left + 18, top + 18), pixel(under, left + 18, top + 18)))
        << "the cell itself stays visible";
    // "F2" above the cell, in the speakers' colour.
    int named = 0;
    for (int y = top - 24; y < top - 4; ++y) {
        for (int x = left; x < left + 36; ++x)
            named += same_colour(pixel(marked, x, y), SPEAKER_COLOUR);
    }
    EXPECT_GT(named, 10);
}

// Markers and notes from a report about the level as it stands; from an older one, none.
TEST_F(EditorDraw, LintMarkersShowOnlyAReportAboutTheLevelAsItStands) {
    EditorState state = airy();
    state.level.tiles.resize(8);  // down to y 360, clear of the notes in the corner below
    const GridPos cell{7, 9};
    const int left = 72 + 36 * cell.col, top = 72 + 36 * cell.row;
    const Vec2 mouse{float(left + 18), float(top + 18)};
    LintReport report{current_version(state.history),
                      {{cell, "a carrot is inside a solid cell"}, {std::nullopt, "won at once"}},
                      nullptr};
    const auto draw = [&] {
        draw_lint_markers(state, report, WIDTH, HEIGHT);
        draw_lint_notes(state, report, *assets_, mouse, WIDTH, HEIGHT);
    };
    const std::vector<unsigned char> under = picture(state, all_cells(state));
    const std::vector<unsigned char> current = picture_with(state, draw);
    EXPECT_TRUE(same_colour(pixel(current, left, top + 30), LINT_MARK_COLOUR));
    EXPECT_TRUE(same_colour(pixel(current, left + 35, top + 30), LINT_MARK_COLOUR));
    // The notes in the bottom-left corner: the count, the level's warning, the cell's.
    const Rectangle notes{LINT_NOTES_MARGIN, 362, LINT_NOTES_WIDEST, HEIGHT - 362};
    const int with_cell = light_pixels(current, notes, pixel);
    EXPECT_EQ(light_pixels(under, notes, pixel), 0);
    const Vec2 away{600, 100};
    const std::vector<unsigned char> elsewhere = picture_with(state, [&] {
        draw_lint_markers(state, report, WIDTH, HEIGHT);
        draw_lint_notes(state, report, *assets_, away, WIDTH, HEIGHT);
    });
    EXPECT_GT(with_cell, light_pixels(elsewhere, notes, pixel) + 100)
        << "the cell's warning only with the mouse on it";

    report.version = current_version(state.history) + 1;  // about another level
    const std::vector<unsigned char> stale = picture_with(state, draw);
    EXPECT_TRUE(same_colour(pixel(stale, left, top + 30), pixel(under, left, top + 30)));
    EXPECT_TRUE(same_colour(pixel(stale, left + 35, top + 30), pixel(under, left + 35, top + 30)));
    EXPECT_EQ(light_pixels(stale, notes, pixel), 0) << "only \"checking\", in orange";
}

// Zoomed out, a marker keeps its size in the window, so a one-pixel cell still shows it.
TEST_F(EditorDraw, LintMarkersKeepTheirSizeZoomedOut) {
    EditorState state = airy();
    state.camera = {{0, 0}, 0.125f};
    const LintReport report{current_version(state.history), {{GridPos{8, 8}, "x"}}, nullptr};
    const std::vector<unsigned char> marked =
        picture_with(state, [&] { draw_lint_markers(state, report, WIDTH, HEIGHT); });
    const Rectangle r = cell_mark(state.camera, {8, 8});
    EXPECT_EQ(r.width, SMALLEST_CELL_MARK);
    EXPECT_TRUE(same_colour(pixel(marked, int(r.x), int(r.y + r.height / 2)), LINT_MARK_COLOUR));
}

// Markers side by side (a block, an L, a row, a lone cell, a cell named twice, a cell
// half out of the window) look exactly as if each were drawn alone, in the report's order,
// at every zoom and with the view not on a pixel boundary.
TEST_F(EditorDraw, MarkersSideBySideLookAsIfEachWereDrawnAlone) {
    EditorState state = airy();
    state.level.tiles.assign(40, TileRow(40, TileKind::air));
    LintReport report{current_version(state.history), {}, nullptr};
    for (uint16_t row = 3; row < 6; ++row) {
        for (uint16_t col = 2; col < 6; ++col)
            report.warnings.push_back({GridPos{row, col}, "block"});
    }
    for (const GridPos cell :
         {GridPos{8, 2}, GridPos{9, 2}, GridPos{10, 2}, GridPos{10, 3}, GridPos{1, 9},
          GridPos{1, 10}, GridPos{1, 11}, GridPos{1, 13}, GridPos{12, 2}, GridPos{7, 8},
          GridPos{7, 8}, GridPos{0, 0}, GridPos{30, 30}})
        report.warnings.push_back({cell, "other"});
    report.warnings.push_back({std::nullopt, "about the level"});
    for (const float zoom : {0.125f, 0.25f, 0.5f, 1.0f, 2.0f}) {
        for (const Vector2 target : {Vector2{360, 360}, Vector2{371.3f, 402.7f}}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << " at " << target.x);
            state.camera = {{target.x, target.y}, zoom};
            const std::vector<unsigned char> together =
                picture_with(state, [&] { draw_lint_markers(state, report, WIDTH, HEIGHT); });
            const std::vector<unsigned char> one_by_one = picture_with(state, [&] {
                for (const LintWarning& warning : report.warnings) {
                    if (warning.cell) draw_lint_marker(cell_mark(state.camera, *warning.cell));
                }
            });
            size_t differing = 0;
            for (size_t i = 0; i < together.size(); ++i)
                differing += together[i] != one_by_one[i];
            EXPECT_EQ(differing, 0u);
            EXPECT_TRUE(together != picture(state, all_cells(state))) << "markers were drawn";
        }
    }
}

// The key sheet covers the window, darkened, with its rows' text; its pages differ.
TEST_F(EditorDraw, TheKeySheetCoversTheWindowWithItsRows) {
    EditorState state = airy();
    const std::vector<unsigned char> under = picture(state, all_cells(state));
    const std::vector<unsigned char> sheet = picture_with(state, [&] {
        draw_key_sheet(*assets_, 1, {0, 0, WIDTH, HEIGHT});
    });
    const Rectangle window{0, 0, WIDTH, HEIGHT};
    EXPECT_GT(light_pixels(sheet, window, pixel), 3000);
    // A corner without text is the level darkened.
    const Color corner = pixel(sheet, WIDTH - 2, HEIGHT - 2);
    const Color level = pixel(under, WIDTH - 2, HEIGHT - 2);
    EXPECT_LT(int(corner.r) + corner.g + corner.b, (int(level.r) + level.g + level.b) / 4 + 3);
    const KeySheetLayout layout = key_sheet_layout(assets_->font, WIDTH, HEIGHT);
    if (layout.pages > 1) {
        EXPECT_TRUE(picture_with(state, [&] {
                        draw_key_sheet(*assets_, 2, {0, 0, WIDTH, HEIGHT});
                    }) != sheet);
    }
}

// While the panel is open the whole window is dimmed under it, to its very edges; closed,
// nothing is.
TEST_F(EditorDraw, ThePanelsDimmingCoversTheWholeWindow) {
    EditorState state = patterned(20, 20);
    state.camera.target = {EDITOR_VIEW_CENTER, EDITOR_VIEW_CENTER};  // the level everywhere
    const std::vector<unsigned char> under = picture(state, all_cells(state));
    const auto dimmed = [&] {
        return picture_with(state, [&] { draw_panel_dimming(state, {WIDTH, HEIGHT}); });
    };
    EXPECT_TRUE(dimmed() == under) << "closed: nothing";
    state.panel.open = true;
    const std::vector<unsigned char> open = dimmed();
    const float keep = 1 - PANEL_DIMMING_COLOUR.a / 255.0f;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{WIDTH - 1, 0}, std::pair{0, HEIGHT - 1},
                        std::pair{WIDTH - 1, HEIGHT - 1}, std::pair{WIDTH / 2, HEIGHT / 2}}) {
        const Color seen = pixel(open, x, y), level = pixel(under, x, y);
        EXPECT_NEAR(seen.r, level.r * keep, 2) << x << ", " << y;
        EXPECT_NEAR(seen.g, level.g * keep, 2) << x << ", " << y;
        EXPECT_NEAR(seen.b, level.b * keep, 2) << x << ", " << y;
    }
}

// For a few seconds after Enter the readout says what the save said: "saved" in light text,
// a failure's name in red; then it is as before.
TEST_F(EditorDraw, TheReadoutShowsWhatTheSaveSaidWhileItLasts) {
    EditorState state = patterned(20, 20);
    state.author_view = true;
    const Vec2 mouse{600, 460};
    const Rectangle readout = AUTHOR_PANEL;
    const auto red_pixels = [&](const std::vector<unsigned char>& rgba) {
        int red = 0;
        for (int y = int(readout.y); y < int(readout.y + readout.height); ++y)
            for (int x = int(readout.x); x < int(readout.x + readout.width); ++x) {
                const Color p = pixel(rgba, x, y);
                red += p.r > 200 && p.g < 140 && p.b < 120;
            }
        return red;
    };
    const std::vector<unsigned char> before = frame_picture(state, mouse);
    state.save_note = "saved";
    state.save_note_frames = 5;
    const std::vector<unsigned char> saved = frame_picture(state, mouse);
    EXPECT_GT(light_pixels(saved, readout, pixel), light_pixels(before, readout, pixel) + 30);
    state.save_note = "FileTooBig";
    EXPECT_GT(red_pixels(frame_picture(state, mouse)), 50);
    state.save_note_frames = 0;
    EXPECT_TRUE(frame_picture(state, mouse) == before);
}

// The chosen line's preview shows its caret, in red, where typing would go.
TEST_F(EditorDraw, ThePreviewShowsTheCaretWhereTypingGoes) {
    EditorState state = airy();
    state.level.start_dialogue = {{"Hello there", std::nullopt}};
    state.panel.open = true;
    state.panel.focus = panel_row_index(state.level, {PanelRowKind::start_line, 0});
    const PanelLayout layout = panel_layout({WIDTH, HEIGHT});
    const auto caret_x = [&](size_t caret) {
        state.panel.caret = caret;
        const std::vector<unsigned char> rgba = panel_picture(state);
        std::vector<int> xs;
        for (int y = int(layout.preview.y); y < int(layout.preview.y + layout.preview.height); ++y)
            for (int x = int(layout.preview.x); x < int(layout.preview.x + layout.preview.width);
                 ++x) {
                const Color p = pixel(rgba, x, y);
                if (p.r > 200 && p.g < 80 && p.b < 80) xs.push_back(x);
            }
        return xs.empty() ? -1 : *std::min_element(xs.begin(), xs.end());
    };
    const int at_start = caret_x(0), in_middle = caret_x(5), at_end = caret_x(SIZE_MAX);
    ASSERT_GE(at_start, 0) << "a caret is drawn";
    EXPECT_LT(at_start, in_middle);
    EXPECT_LT(in_middle, at_end);
    EXPECT_NEAR(at_start, layout.preview.x + (DIALOGUE_TEXT_X - DIALOGUE_BOX.x), 2);
}

// The key sheet is opaque: over two different levels its box holds the same pixels.
TEST_F(EditorDraw, TheKeySheetHidesTheLevelUnderIt) {
    EditorState a = airy();
    EditorState b = patterned(20, 20);
    const WindowBox box{100, 50, 400, 380};
    const auto sheet_over = [&](const EditorState& level) {
        return picture_with(level, [&] { draw_key_sheet(*assets_, 1, box); });
    };
    const std::vector<unsigned char> over_a = sheet_over(a), over_b = sheet_over(b);
    ASSERT_TRUE(picture(a, all_cells(a)) != picture(b, all_cells(b)));
    int differing = 0, outside = 0;
    const std::vector<unsigned char> level_a = picture(a, all_cells(a));
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            if (box.contains({float(x), float(y)})) {
                differing += !same_colour(pixel(over_a, x, y), pixel(over_b, x, y));
            } else {
                outside += !same_colour(pixel(over_a, x, y), pixel(level_a, x, y));
            }
        }
    }
    EXPECT_EQ(differing, 0) << "the level shows through the sheet";
    EXPECT_EQ(outside, 0) << "the sheet stays in its box";
    EXPECT_GT(light_pixels(over_a, {box.x, box.y, box.width, box.height}, pixel), 1000);
}

// lint's notes: their backdrop lies behind their lines, from a padding above the first to
// a padding below the last, and only as wide as the text; a level lint finds nothing in
// shows no notes.
TEST_F(EditorDraw, TheLintNotesBackdropLiesBehindTheirTextAndAQuietLintShowsNothing) {
    EditorState state = airy();
    state.author_view = true;
    state.lint_notes_shown = true;
    const LintReport report{current_version(state.history),
                            {{std::nullopt, "no finish, no countdown and no enemy"}},
                            nullptr};
    const Vec2 mouse{600, 20};
    const std::vector<unsigned char> under = picture(state, all_cells(state));
    WindowBox drawn_at;
    const std::vector<unsigned char> notes = picture_with(
        state, [&] { drawn_at = draw_lint_notes(state, report, *assets_, mouse, WIDTH, HEIGHT); });
    // Rows and columns where the notes changed the level, and where their text is light.
    int changed_top = HEIGHT, changed_bottom = -1, changed_right = -1;
    int text_top = HEIGHT, text_bottom = -1, text_right = -1;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const Color p = pixel(notes, x, y);
            if (!same_colour(p, pixel(under, x, y))) {
                changed_top = std::min(changed_top, y);
                changed_bottom = std::max(changed_bottom, y);
                changed_right = std::max(changed_right, x);
            }
            const bool ink = !same_colour(p, pixel(under, x, y)) &&
                             ((p.r > 200 && p.g > 200 && p.b > 200) ||
                              (p.r > 200 && p.g > 100 && p.b < 60));  // white or orange
            if (ink) {
                text_top = std::min(text_top, y);
                text_bottom = std::max(text_bottom, y);
                text_right = std::max(text_right, x);
            }
        }
    }
    ASSERT_GE(text_bottom, 0) << "the notes were drawn";
    const AuthorViewLayout layout = author_view_layout(state, {WIDTH, HEIGHT});
    EXPECT_GE(changed_top, int(layout.lint.y));
    EXPECT_LE(changed_bottom, int(layout.lint.bottom()));
    EXPECT_LE(text_top - changed_top, 14) << "the backdrop starts just above the text";
    EXPECT_GE(text_top - changed_top, 4);
    EXPECT_LE(changed_bottom - text_bottom, 14) << "and ends just below it";
    EXPECT_LE(changed_right - text_right, 14) << "and is no wider than it";
    // Where they were drawn, for the mouse.
    EXPECT_NEAR(drawn_at.y, changed_top, 1);
    EXPECT_NEAR(drawn_at.bottom(), changed_bottom + 1, 1);
    EXPECT_NEAR(drawn_at.right(), changed_right + 1, 1);
    // The backdrop darkens the level behind the text.
    const int x = int(layout.lint.x) + 3, y = changed_top + 2;
    const Color seen = pixel(notes, x, y), level = pixel(under, x, y);
    EXPECT_LT(int(seen.r) + seen.g + seen.b, (int(level.r) + level.g + level.b) / 2 + 3);

    const LintReport clean{current_version(state.history), {}, nullptr};
    EXPECT_TRUE(
        picture_with(
            state, [&] { draw_lint_notes(state, clean, *assets_, mouse, WIDTH, HEIGHT); }) == under)
        << "a quiet lint draws nothing";
}

// The palette: each brush's picture in its cell, the brush held outlined.
TEST_F(EditorDraw, ThePaletteShowsEveryBrushAndOutlinesTheOneHeld) {
    EditorState state = airy();
    state.author_view = true;
    state.brush = TileKind::rock;
    const WindowBox box = author_view_layout(state, {WIDTH, HEIGHT}).palette;
    const std::vector<unsigned char> drawn = picture_with(state, [&] {
        draw_palette(state, *assets_, box, {600, 20});
    });
    for (int i = 0; i < TILE_KIND_COUNT; ++i) {
        SCOPED_TRACE(testing::Message() << "brush " << i);
        const WindowBox cell = palette_cell(box, size_t(i));
        // The test's tiles run from their colour at one corner to white at the other.
        const Color seen =
            pixel(drawn, int(cell.x + cell.width / 2), int(cell.y + cell.height / 2));
        const Color tile = tile_colour(i);
        EXPECT_NEAR(seen.r, (tile.r + 255) / 2, 24);
        EXPECT_NEAR(seen.g, (tile.g + 255) / 2, 24);
        EXPECT_NEAR(seen.b, (tile.b + 255) / 2, 24);
        const Color edge = pixel(drawn, int(cell.x), int(cell.y + cell.height / 2));
        EXPECT_EQ(same_colour(edge, CURSOR_OUTLINE_COLOUR), TileKind(i) == TileKind::rock);
    }
}

// Every box over the editor at several window sizes, all shown at once and drawn in the
// frame's order: inside each box are exactly the pixels that box draws over the readout's
// layer alone, and outside them the level as that layer leaves it.
TEST_F(EditorDraw, EveryBoxDrawsInItsOwnPlaceAtSeveralWindowSizes) {
    EditorState state = patterned(30, 40);
    state.camera.target = {EDITOR_VIEW_CENTER, EDITOR_VIEW_CENTER};
    state.level.start_dialogue = {{"Carrots grow where the grass is greenest.", std::nullopt}};
    state = editor_state_for("boxes.json", state.level);
    state.camera.target = {EDITOR_VIEW_CENTER, EDITOR_VIEW_CENTER};
    state.author_view = true;
    state.key_sheet_page = 1;
    state.lint_notes_shown = true;
    state.proof_box_shown = true;
    state.panel.open = true;
    state.panel.focus = panel_row_index(state.level, {PanelRowKind::start_line, 0});
    state.save_note = "saved";
    state.save_note_frames = 10;
    const LintReport report{
        current_version(state.history),
        {{std::nullopt, "no finish cell, no countdown and no enemy: won at once"},
         {std::nullopt, "the start dialogue's first line needs a speaker"}},
        nullptr};
    ProofJob proof;
    proof.status = ProofStatus::failed;
    proof.error = Error::OutOfMemory;
    const Vec2 mouse{5, 470};
    for (const Vec2 window : {Vec2{640, 480}, Vec2{1280, 800}, Vec2{640, 1100}}) {
        SCOPED_TRACE(testing::Message() << window.x << " x " << window.y);
        const int w = int(window.x), h = int(window.y);
        const AuthorViewLayout layout = author_view_layout(state, window);
        RenderTexture2D target = LoadRenderTexture(w, h);
        const auto drawn = [&](const std::function<void()>& draw) {
            return picture_with(state, draw, target);
        };
        const auto readout = [&] { draw_author_view(state, *assets_, mouse, {WIDTH, HEIGHT}); };
        const auto lint = [&] {
            draw_lint_notes(state, report, *assets_, mouse, window.x, window.y);
        };
        const auto sheet = [&] { draw_key_sheet(*assets_, 1, layout.key_sheet); };
        const auto panel = [&] { draw_properties_panel(state, *assets_, window); };
        const auto status = [&] { draw_proof_status_in(proof, *assets_, layout.proof); };
        const std::vector<unsigned char> all = drawn([&] {
            readout();
            lint();
            sheet();
            panel();
            status();
        });
        const struct {
            const char* name;
            std::vector<WindowBox> boxes;
            std::function<void()> draw;
        } parts[] = {
            {"readout and palette", {layout.readout, layout.palette}, readout},
            {"lint", {layout.lint}, lint},
            {"key sheet", {layout.key_sheet}, sheet},
            {"panel", {layout.panel}, panel},
            {"proof", {layout.proof}, status},
        };
        const std::vector<unsigned char> outside = drawn(readout);
        std::vector<int> differing(std::size(parts) + 1, 0);
        std::vector<std::vector<unsigned char>> alone;
        // Each box over the readout's layer, which outlines the cell under the mouse on the
        // level wherever that is.
        for (const auto& part : parts) {
            alone.push_back(drawn([&] {
                readout();
                part.draw();
            }));
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const size_t i = (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4;
                size_t owner = std::size(parts);
                for (size_t p = 0; p < std::size(parts); ++p) {
                    for (const WindowBox& box : parts[p].boxes) {
                        if (box.contains({float(x), float(y)})) owner = p;
                    }
                }
                const std::vector<unsigned char>& want =
                    owner < std::size(parts) ? alone[owner] : outside;
                differing[owner] += std::memcmp(&all[i], &want[i], 4) != 0;
            }
        }
        for (size_t p = 0; p < std::size(parts); ++p)
            EXPECT_EQ(differing[p], 0) << parts[p].name << " is covered by another box";
        EXPECT_EQ(differing.back(), 0) << "a box drew outside its place";
        UnloadRenderTexture(target);
    }
}

}  // namespace

// A selection is tinted and outlined in window pixels at any zoom, the author's view on or
// off; without one the frame is the level alone.
TEST_F(EditorDraw, TheSelectionIsTintedAndOutlinedAndNothingIsDrawnWithoutOne) {
    EditorState state = patterned(20, 20);
    const CellRect cells{4, 7, 5, 9};
    const Vec2 mouse{20, 20};
    for (const float zoom : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(zoom);
        state.camera = {{300, 300}, zoom};
        state.selection = {};
        const std::vector<unsigned char> plain = frame_picture(state, mouse);
        EXPECT_EQ(plain, picture(state, all_cells(state))) << "no selection, nothing drawn";

        select_cells(state.selection, cells);
        const std::vector<unsigned char> selected = frame_picture(state, mouse);
        const auto window = [&](size_t cell) {
            return int(std::lround((float(cell * TILE_SIZE) - 300) * zoom + EDITOR_VIEW_CENTER));
        };
        const int left = window(cells.col_begin);
        const int right = window(cells.col_end);
        const int top = window(cells.row_begin);
        const int bottom = window(cells.row_end);
        const int mid_x = (left + right) / 2;
        const int mid_y = (top + bottom) / 2;
        for (auto [x, y] : {std::pair{left, mid_y}, std::pair{right - 1, mid_y},
                            std::pair{mid_x, top}, std::pair{mid_x, bottom - 1}}) {
            const Color seen = pixel(selected, x, y);
            EXPECT_TRUE(seen.r == SELECTION_OUTLINE_COLOUR.r &&
                        seen.g == SELECTION_OUTLINE_COLOUR.g &&
                        seen.b == SELECTION_OUTLINE_COLOUR.b)
                << "outline at " << x << ", " << y;
        }
        // Inside, the level shows through the tint; outside, it is as it was.
        const float a = SELECTION_TINT_COLOUR.a / 255.0f;
        const Color under = pixel(plain, mid_x, mid_y);
        const Color tinted = pixel(selected, mid_x, mid_y);
        EXPECT_NEAR(tinted.r, under.r * (1 - a) + SELECTION_TINT_COLOUR.r * a, 2);
        EXPECT_NEAR(tinted.g, under.g * (1 - a) + SELECTION_TINT_COLOUR.g * a, 2);
        EXPECT_NEAR(tinted.b, under.b * (1 - a) + SELECTION_TINT_COLOUR.b * a, 2);
        for (auto [x, y] : {std::pair{left - 3, mid_y}, std::pair{right + 2, mid_y},
                            std::pair{mid_x, top - 3}, std::pair{mid_x, bottom + 2}}) {
            EXPECT_TRUE(same_colour(pixel(selected, x, y), pixel(plain, x, y)))
                << "outside at " << x << ", " << y;
        }
        // On the outline's right side: the palette, opaque, hides its left side zoomed in.
        state.author_view = true;
        const Color with_view = pixel(frame_picture(state, mouse), right - 1, mid_y);
        EXPECT_EQ(with_view.b, SELECTION_OUTLINE_COLOUR.b) << "the author's view shows it too";
        state.author_view = false;
    }
}
