// Frame times of the play screen beside its floors, frame by frame. The scenes take turns
// in short blocks, so that the drift of a shared machine falls on all of them alike, and
// every frame is timed on its own, so that a stall of the machine shows as one slow frame
// instead of raising the mean of a whole run. Needs a display:
//   tests/support/with-display build/frame_times [rounds] [frames per block]
// Prints one JSON object: for each scene, in milliseconds, its median frame, its mean and
// its 99th percentile, and the number of frames.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "play_scenes.h"
#include "raylib.h"
#include "render/assets.h"
#include "render/tile_layer.h"
#include "shell/screens.h"

namespace {

struct Scene {
    const char* name;
    std::function<void()> draw;  // one whole frame, BeginDrawing to EndDrawing
    std::function<void()> restart = [] {};
    std::vector<double> frame_ms = {};
};

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::stoi(argv[1]) : 100;
    const int block = argc > 2 ? std::stoi(argv[2]) : 20;
    SetTraceLogLevel(LOG_ERROR);
    SetConfigFlags(FLAG_WINDOW_HIDDEN);
    InitWindow(864, 864, "frame times");
    SetTargetFPS(0);  // as fast as it draws
    const Assets assets = load_assets();
    TileLayer tiles;
    // Every block of a level starts the same scene afresh, so every block draws the same
    // stretch of play (and level 9's countdown never runs out).
    ShellState level2, level9;
    const auto restart_level2 = [&] { level2 = level2_every_enemy_awake(); };
    const auto restart_level9 = [&] { level9 = level9_at_95_seconds(); };
    // Level 2 with the player carried right 6 pixels a frame, so that the view scrolls: a
    // new column of tiles every 6 frames. From column 95 on (the finish is at 105) the
    // player goes back to the start, and every cell in view changes at once.
    ShellState scrolling = scene_in_play(1, [](PlayState&) {});
    const Vec2 scroll_start = scrolling.game.play->player_pos;
    const auto scroll = [&] {
        Vec2& pos = scrolling.game.play->player_pos;
        pos = {pos.x + 6 > 95 * TILE_SIZE ? scroll_start.x : pos.x + 6, scroll_start.y};
    };
    const auto play = [&](ShellState& shell) {
        return [&] { draw_play_frame(shell, assets, tiles); };
    };
    std::vector<Scene> scenes = {
        // The window and the renderer alone.
        {.name = "clear",
         .draw =
             [] {
                 BeginDrawing();
                 ClearBackground(BLACK);
                 EndDrawing();
             }},
        // The least that any frame covering the canvas with texture costs.
        {.name = "one_picture",
         .draw =
             [&] {
                 BeginDrawing();
                 ClearBackground(BLACK);
                 DrawTexture(assets.ending_photo, 0, 0, WHITE);
                 EndDrawing();
             }},
        {.name = "level2", .draw = play(level2), .restart = restart_level2},
        {.name = "level9", .draw = play(level9), .restart = restart_level9},
        {.name = "level2_scrolling",
         .draw =
             [&, frame = play(scrolling)] {
                 scroll();
                 frame();
             }},
    };
    for (Scene& scene : scenes) {
        scene.restart();
        for (int warm_up = 0; warm_up < 120; warm_up++)
            scene.draw();
    }
    using Clock = std::chrono::steady_clock;
    for (int round = 0; round < rounds; round++) {
        for (size_t turn = 0; turn < scenes.size(); turn++) {  // each round starts one further on
            Scene& scene = scenes[(turn + size_t(round)) % scenes.size()];
            scene.restart();
            for (int i = 0; i < block; i++) {
                const Clock::time_point start = Clock::now();
                scene.draw();
                scene.frame_ms.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
        }
    }
    std::printf("{");
    for (const Scene& scene : scenes) {
        double sum = 0;
        for (const double ms : scene.frame_ms)
            sum += ms;
        std::printf("%s\"%s\": {\"median\": %.4f, \"mean\": %.4f, \"p99\": %.4f, \"frames\": %zu}",
                    &scene == &scenes.front() ? "" : ", ", scene.name,
                    percentile(scene.frame_ms, 0.5), sum / double(scene.frame_ms.size()),
                    percentile(scene.frame_ms, 0.99), scene.frame_ms.size());
    }
    std::printf("}\n");
    unload_tile_layer(tiles);
    CloseWindow();
}
