// Whole frames of the two screens on the real window at several sizes, read back pixel by
// pixel: the level select screen's colours and the play screen's passes and letterbox.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frame_capture.h"
#include "game/play_flow.h"
#include "shell/screens.h"
#include "shell/startup.h"

namespace {

constexpr Color BLUE_BACKGROUND = {0, 121, 241, 255};
constexpr Color BOX_NORMAL = {200, 50, 100, 255};
constexpr Color BOX_LIT = {255, 127, 200, 255};

struct WindowSize {
    int w, h;
    float scale;
    int offset_x, offset_y;
};

const WindowSize SIZES[] = {{864, 864, 1, 0, 0},
                            {1728, 864, 1, 432, 0},
                            {1920, 1080, 1.25f, 420, 0},
                            {864, 1080, 1, 0, 108}};

// Window pixel of canvas point (x, y).
int window_x(const WindowSize& size, float x) {
    return int(x * size.scale) + size.offset_x;
}
int window_y(const WindowSize& size, float y) {
    return int(y * size.scale) + size.offset_y;
}

TEST(LevelSelectScreen, BlueBackgroundAndTheCursorsBoxLit) {
    const Assets& assets = test_assets();
    for (const WindowSize& size : SIZES) {
        SCOPED_TRACE(testing::Message() << size.w << " x " << size.h);
        resize_window(size.w, size.h);
        SetMousePosition(0, 0);
        ShellState shell;
        shell.game.select_cursor = 4;
        const Frame frame =
            draw_window_frame([&] { ASSERT_TRUE(level_select_frame(shell, assets)); });
        ASSERT_EQ(frame.width(), size.w);
        ASSERT_EQ(frame.height(), size.h);
        EXPECT_FALSE(shell.game.play) << "nothing chosen, nothing started";
        // The background fills the whole window: no bars on this screen.
        EXPECT_TRUE(pixel_is(frame, 2, 2, BLUE_BACKGROUND));
        EXPECT_TRUE(pixel_is(frame, size.w - 2, size.h - 2, BLUE_BACKGROUND));
        for (uint32_t i = 0; i < 11; i++) {
            // Just inside each box's top-left corner, clear of its label.
            const float x = 312 + 84 * float(i % 3) + 3, y = 270 + 84 * float(i / 3) + 3;
            EXPECT_TRUE(pixel_is(frame, window_x(size, x), window_y(size, y),
                                 i == 4 ? BOX_LIT : BOX_NORMAL))
                << "box " << i + 1;
            // The 12-pixel gap to the right of each box shows the background.
            EXPECT_TRUE(pixel_is(frame, window_x(size, x + 75), window_y(size, y), BLUE_BACKGROUND))
                << "gap after box " << i + 1;
        }
        // The labels are black, drawn in the middle of the boxes.
        const Color middle_of_1 = frame.at(window_x(size, 348), window_y(size, 306));
        EXPECT_LT(middle_of_1.r + middle_of_1.g + middle_of_1.b, 150);
    }
    resize_window(864, 864);
}

TEST(PlayScreen, LetterboxBarsHideTheWorldOutsideTheCanvas) {
    const Assets& assets = test_assets();
    for (const WindowSize& size : SIZES) {
        SCOPED_TRACE(testing::Message() << size.w << " x " << size.h);
        resize_window(size.w, size.h);
        ShellState shell;
        ASSERT_TRUE(start_level(shell.game, 1));  // 31 rows: the world reaches past the canvas
        shell.game.play->dialogue = {};
        const Frame frame =
            draw_window_frame([&] { ASSERT_TRUE(play_frame(shell, assets, test_tile_layer())); });
        for (int y : {size.offset_y + 5, size.h / 2, size.h - size.offset_y - 5}) {
            if (size.offset_x > 0) {
                EXPECT_TRUE(pixel_is(frame, 0, y, BLACK, 0));
                EXPECT_TRUE(pixel_is(frame, size.offset_x - 1, y, BLACK, 0));
                EXPECT_TRUE(pixel_is(frame, size.w - size.offset_x, y, BLACK, 0));
                EXPECT_TRUE(pixel_is(frame, size.w - 1, y, BLACK, 0));
            }
            if (size.offset_y > 0) {
                const int x = y * size.w / size.h;  // across the window
                EXPECT_TRUE(pixel_is(frame, x, 0, BLACK, 0));
                EXPECT_TRUE(pixel_is(frame, x, size.offset_y - 1, BLACK, 0));
                EXPECT_TRUE(pixel_is(frame, x, size.h - size.offset_y, BLACK, 0));
                EXPECT_TRUE(pixel_is(frame, x, size.h - 1, BLACK, 0));
            }
            // The canvas itself shows the level, which fills it.
            int black = 0;
            for (int x = size.offset_x; x < size.w - size.offset_x; x += 9) {
                black += same_rgb(frame.at(x, y), BLACK, 0);
            }
            EXPECT_EQ(black, 0) << "row " << y;
        }
    }
    resize_window(864, 864);
}

TEST(PlayScreen, TheDialogueBoxCoversTheLivesAndThePauseShadeCoversTheBox) {
    const Assets& assets = test_assets();
    resize_window(1728, 864);
    ShellState shell;
    ASSERT_TRUE(start_level(shell.game, 0));
    ASSERT_FALSE(shell.game.play->dialogue.lines.empty());
    const Frame talking =
        draw_window_frame([&] { ASSERT_TRUE(play_frame(shell, assets, test_tile_layer())); });
    for (int i = 0; i < 3; i++) {
        EXPECT_TRUE(pixel_is(talking, 432 + 6 + 24 * i + 9, 6 + 9, WHITE)) << "life icon " << i;
    }
    EXPECT_TRUE(pixel_is(talking, 432 + 330, 114, WHITE));

    shell.game.flow.paused = true;
    const Frame paused =
        draw_window_frame([&] { ASSERT_TRUE(play_frame(shell, assets, test_tile_layer())); });
    EXPECT_TRUE(pixel_is(paused, 432 + 330, 114, blend_over(WHITE, {0, 0, 0, 127})));
    EXPECT_TRUE(pixel_is(paused, 100, 400, BLACK, 0)) << "the bars stay black";
    resize_window(864, 864);
}

// A corridor three cells high and sixty wide with crawlers along it. The camera is held
// at the left end, so the canvas shows x from 0 to 864: the crawlers at cells 22 and 23
// are on it, the one at 24 only touches its edge and the one at 26 is off it.
std::string crawler_corridor() {
    std::string air, grass;
    for (int col = 0; col < 60; col++) {
        air += col == 0 ? "\"air\"" : ",\"air\"";
        grass += col == 0 ? "\"grass\"" : ",\"grass\"";
    }
    std::string enemies;
    for (int col : {22, 23, 24, 26}) {
        if (!enemies.empty()) enemies += ",";
        enemies += "{\"pos\":{\"row\":1,\"col\":" + std::to_string(col) + "},\"type\":\"crawler\"}";
    }
    return "{\"tiles\":[[" + air + "],[" + air + "],[" + grass +
           "]],\"start\":{\"row\":1,\"col\":0},\"finish\":[{\"row\":1,\"col\":59}],"
           "\"enemies\":[" +
           enemies +
           "],\"start_dialogue\":[],\"carrots\":[],"
           "\"timed_spawns\":[],\"timer\":null,\"player_type\":\"nibly\"}";
}

// Which enemies are awake and where every enemy stands, in list order.
std::vector<std::pair<bool, Vec2>> enemy_states(const PlayState& play) {
    std::vector<std::pair<bool, Vec2>> states;
    for (const Enemy& e : play.enemies)
        states.push_back({e.active, e.pos});
    return states;
}

// Enemies wake when they come onto the canvas, whatever the window's size: the same
// frames played in windows of every shape leave the level exactly as the headless frames
// of the level tool do.
TEST(PlayScreen, EnemiesWakeByTheCanvasWhateverTheWindow) {
    const Assets& assets = test_assets();
    constexpr int FRAMES = 90;
    const std::string level_text = crawler_corridor();

    GameState headless;
    ASSERT_TRUE(play_level_file_bytes(headless, level_text));
    for (int i = 0; i < FRAMES; i++) {
        FrameSounds sounds;
        ASSERT_TRUE(update_play_frame(headless, {}, sounds));
    }
    const auto expected = enemy_states(*headless.play);
    ASSERT_EQ(expected.size(), 4u);
    EXPECT_TRUE(expected[0].first && expected[1].first) << "the crawlers on the canvas wake";
    EXPECT_FALSE(expected[2].first || expected[3].first) << "the others sleep";

    const WindowSize sizes[] = {SIZES[0], SIZES[1], SIZES[2], SIZES[3], {600, 600, 0, 0, 0}};
    for (const WindowSize& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.w << " x " << size.h);
        resize_window(size.w, size.h);
        ShellState shell;
        ASSERT_TRUE(play_level_file_bytes(shell.game, level_text));
        for (int i = 0; i < FRAMES; i++) {
            draw_window_frame([&] { ASSERT_TRUE(play_frame(shell, assets, test_tile_layer())); });
        }
        EXPECT_EQ(shell.game.play->frame_count, headless.play->frame_count);
        const auto states = enemy_states(*shell.game.play);
        ASSERT_EQ(states.size(), expected.size());
        for (size_t i = 0; i < states.size(); i++) {
            EXPECT_EQ(states[i].first, expected[i].first) << "crawler " << i;
            EXPECT_EQ(states[i].second.x, expected[i].second.x) << "crawler " << i;
            EXPECT_EQ(states[i].second.y, expected[i].second.y) << "crawler " << i;
        }
    }
    resize_window(864, 864);
}

// The level select's first frame has the font alone; the rest comes between frames.
TEST(StartUp, TheRestOfTheAssetsComesBetweenFramesAndAtOnceWhenALevelStarts) {
    test_assets();  // the window
    StartingAssets starting;
    continue_start_up(starting, {.now = false});  // after the first frame: decoding starts, no wait
    EXPECT_TRUE(starting.the_rest.valid());
    EXPECT_FALSE(starting.complete);
    EXPECT_EQ(starting.assets.tile_atlas.id, 0u);

    continue_start_up(starting, {.now = true});  // a level is in play: its frame needs everything
    ASSERT_TRUE(starting.complete);
    EXPECT_NE(starting.assets.tile_atlas.id, 0u);
    EXPECT_EQ(starting.assets.nibly_sprite.width, 36);
    EXPECT_EQ(starting.assets.ending_photo.width, 864);
    const unsigned atlas = starting.assets.tile_atlas.id;
    continue_start_up(starting, {.now = true});  // nothing more to do
    EXPECT_EQ(starting.assets.tile_atlas.id, atlas);
}

}  // namespace
