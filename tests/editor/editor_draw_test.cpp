// The editor's picture, drawn for real into an off-screen texture (run under a display).

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "editor/draw_editor.h"
#include "editor/editor_camera.h"
#include "raylib.h"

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
            assets_->tile_textures[size_t(k)] = LoadTextureFromImage(image);
            UnloadImage(image);
        }
        target_ = LoadRenderTexture(WIDTH, HEIGHT);
    }
    static void TearDownTestSuite() {
        UnloadRenderTexture(target_);
        CloseWindow();
    }

    // The picture of `state` with the tiles of `tiles`, as RGBA bytes.
    static std::vector<unsigned char> picture(const EditorState& state, const CellRange& tiles) {
        BeginTextureMode(target_);
        ClearBackground(BLACK);
        BeginMode2D(editor_camera2d(state.camera));
        draw_editor_level(state, *assets_, tiles);
        EndMode2D();
        EndTextureMode();
        Image image = LoadImageFromTexture(target_.texture);
        ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
        const auto* bytes = static_cast<const unsigned char*>(image.data);
        std::vector<unsigned char> out(bytes, bytes + size_t(WIDTH) * HEIGHT * 4);
        UnloadImage(image);
        return out;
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

    static CellRange all_cells(const EditorState& state) {
        return {0, grid_height(state), 0, grid_width(state)};
    }

    static inline Assets* assets_ = nullptr;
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
    Image air = LoadImageFromTexture(assets_->tile_textures[size_t(TileKind::air)]);
    for (const auto& [row, col, x, y] : {std::array{0, 11, 30, 6}, std::array{11, 0, 0, 35}}) {
        SCOPED_TRACE(testing::Message() << "cell " << row << ", " << col);
        EXPECT_TRUE(same_colour(pixel(rgba, 132 + 36 * col + x, 32 + 36 * row + y),
                                GetImageColor(air, x, y)));
    }
    UnloadImage(air);
    EXPECT_TRUE(same_colour(pixel(rgba, 132 + 36 + 18, 32 + 36 + 18), BROWN));
}

}  // namespace
