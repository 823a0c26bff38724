// The canvas transform and the two cameras: pure arithmetic, no window needed.

#include <gtest/gtest.h>

#include <vector>

#include "render/canvas.h"

namespace {

// Checks how an 864 x 864 canvas is fitted into a window and where the cameras aim, mostly by
// running tables of inputs against fixed results. Scene supplies a grid of air and a player
// position, which world_camera turns into a view. The last test ties the pieces together: it
// projects points through that camera, undoes the canvas offset and scale, and expects
// world_to_canvas to agree.
struct WindowCase {
    float w, h;
    float scale;
    Vector2 offset;
};

TEST(Canvas, ScaleAndOffsetFitTheLargestSquare) {
    // The shorter side sets the scale and the spare length is split evenly: 1920 x 1080 gives 1080
    // / 864 = 1.25 and (1920 - 1080) / 2 = 420 on the left.
    const WindowCase cases[] = {
        {864, 864, 1.0f, {0, 0}},    {1920, 1080, 1.25f, {420, 0}}, {1728, 864, 1.0f, {432, 0}},
        {864, 1728, 1.0f, {0, 432}}, {432, 864, 0.5f, {0, 216}},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_FLOAT_EQ(canvas_scale(c.w, c.h), c.scale);
        const Vector2 o = canvas_offset(c.w, c.h);
        EXPECT_FLOAT_EQ(o.x, c.offset.x);
        EXPECT_FLOAT_EQ(o.y, c.offset.y);
    }
}

// A level of rows x cols air cells with the player's top-left corner at (x, y).
struct Scene {
    std::vector<TileRow> grid;
    PlayState play;
    Scene(size_t rows, size_t cols, float x, float y) : grid(rows, TileRow(cols, TileKind::air)) {
        play.tiles = grid;
        play.player_pos = {x, y};
    }
};

struct FollowCase {
    const char* name;
    size_t rows, cols;
    float x, y;
    // The world point at the middle of the view: the player's corner plus 18, half a 36-unit cell,
    // before clamping.
    Vector2 target;
};

TEST(WorldCamera, FollowsThePlayerAndStopsAtTheLevelEdges) {
    // The target keeps 432 from each level edge: 71 columns are 2556 wide, so x stays between 432
    // and 2124. At 24 cells both limits meet at 432; at 20 cells (720) they would cross, so the
    // target is not clamped.
    const FollowCase cases[] = {
        {"24 x 24 level, player anywhere", 24, 24, 100, 700, {432, 432}},
        {"24 x 24 level, other corner", 24, 24, 800, 0, {432, 432}},
        {"71 columns, player at x 0", 31, 71, 0, 612, {432, 630}},
        {"71 columns, player in the last column", 31, 71, 2520, 612, {2124, 630}},
        {"71 columns, player in the middle", 31, 71, 1000, 612, {1018, 630}},
        {"31 rows, player at the top", 31, 71, 36, 0, {432, 432}},
        {"31 rows, player at the bottom", 31, 71, 36, 1080, {432, 684}},
        {"20 cells wide: no clamp", 20, 20, 0, 0, {18, 18}},
        {"20 cells wide, player beyond the edge", 20, 20, 700, 900, {718, 918}},
        {"no rows: the view follows freely", 0, 0, 50, 60, {68, 78}},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene(c.rows, c.cols, c.x, c.y);
        const Camera2D camera = world_camera(scene.play, 864, 864);
        EXPECT_FLOAT_EQ(camera.target.x, c.target.x);
        EXPECT_FLOAT_EQ(camera.target.y, c.target.y);
    }
}

TEST(WorldCamera, CentresOnTheWindowAndZoomsByTheCanvasScale) {
    Scene scene(24, 24, 0, 0);
    const Camera2D camera = world_camera(scene.play, 1920, 1080);
    EXPECT_FLOAT_EQ(camera.offset.x, 960);
    EXPECT_FLOAT_EQ(camera.offset.y, 540);
    EXPECT_FLOAT_EQ(camera.zoom, 1.25f);
    EXPECT_FLOAT_EQ(camera.rotation, 0);
}

TEST(HudCamera, MapsCanvasCoordinatesOntoTheLetterboxedCanvas) {
    const Camera2D camera = hud_camera(1920, 1080);
    EXPECT_FLOAT_EQ(camera.offset.x, 420);
    EXPECT_FLOAT_EQ(camera.offset.y, 0);
    EXPECT_FLOAT_EQ(camera.target.x, 0);
    EXPECT_FLOAT_EQ(camera.target.y, 0);
    EXPECT_FLOAT_EQ(camera.zoom, 1.25f);
    // The canvas's far corner lands on the canvas's far corner in the window.
    const Vector2 corner = GetWorldToScreen2D({864, 864}, camera);
    EXPECT_FLOAT_EQ(corner.x, 1500);
    EXPECT_FLOAT_EQ(corner.y, 1080);
}

TEST(WorldToCanvas, AgreesWithProjectingThroughTheCameraAndBack) {
    Scene scene(31, 71, 1000, 300);
    // Only the first size spells out std::pair; the element type is deduced from it, and the bare
    // braces then convert to it.
    for (const auto& [w, h] : {std::pair{864.f, 864.f}, {1920.f, 1080.f}, {1728.f, 864.f}}) {
        const Camera2D camera = world_camera(scene.play, w, h);
        for (const Vector2 point : {camera.target, Vector2{0, 0}, Vector2{1234.5f, 77}}) {
            const Vector2 window = GetWorldToScreen2D(point, camera);
            const Vector2 o = canvas_offset(w, h);
            const float s = canvas_scale(w, h);
            const Vector2 expected = {(window.x - o.x) / s, (window.y - o.y) / s};
            // For the point (0, 0) the target is (1018, 432), so both ways give (0 - 1018 + 432, 0
            // - 432 + 432) = (-586, 0) at every window size.
            const Vector2 got = world_to_canvas(point, camera.target);
            EXPECT_NEAR(got.x, expected.x, 1e-3);
            EXPECT_NEAR(got.y, expected.y, 1e-3);
        }
        const Vector2 centre = world_to_canvas(camera.target, camera.target);
        EXPECT_FLOAT_EQ(centre.x, 432);
        EXPECT_FLOAT_EQ(centre.y, 432);
    }
}

}  // namespace
