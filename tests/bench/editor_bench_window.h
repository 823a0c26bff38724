#pragma once
// What the editor's benches share: the game's 864 x 864 window, hidden, with the assets
// and the grid picture; square grids of every tile kind in turn; the 1000 x 1000 grid
// with what the author's view adds; and the "max" statistic (the slowest repetition).

#include <algorithm>
#include <cstdint>
#include <vector>

#include "editor/ops/editor_camera.h"
#include "editor/ops/editor_state.h"
#include "raylib.h"
#include "render/assets.h"
#include "render/grid_picture.h"

namespace editor_bench {

constexpr int WIDTH = 864;
constexpr int HEIGHT = 864;

struct Window {
    Assets assets;
    GridPicture picture;
    Window() {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(WIDTH, HEIGHT, "editor bench");
        SetTargetFPS(0);  // as fast as it draws
        assets = load_assets();
        picture = make_grid_picture();
    }
};

inline Window& window() {
    static Window w;
    return w;
}

// A square grid of `size` cells a side, viewed at its centre.
inline EditorState square_level(uint16_t size, float zoom) {
    Level level;
    for (size_t r = 0; r < size; ++r) {
        TileRow row;
        for (size_t c = 0; c < size; ++c)
            row.push_back(TileKind((r + c) % TILE_KIND_COUNT));
        level.tiles.push_back(row);
    }
    const uint16_t mid = size / 2;
    level.start = {mid, uint16_t(mid - 2)};
    level.enemies = {{{mid, mid}, EnemyKind::turret}, {{uint16_t(mid + 1), mid}, EnemyKind::flyer}};
    level.carrots = {{uint16_t(mid + 2), mid}};
    EditorState state = editor_state_for("bench.json", level);
    state.camera = {{mid * 36.0f, mid * 36.0f}, zoom};
    return state;
}

// The 1000 x 1000 grid with what the author's view adds, the view on: a block of carrots
// `carrot_block` cells a side round the middle, most of them inside solid cells (with the
// 20 x 20 block, about 350 lint warnings on screen at zoom 1), 20 timed spawns and 10
// speakers there too.
inline EditorState authored_level(float zoom, uint16_t carrot_block = 20) {
    EditorState state = square_level(1000, zoom);
    Level& level = state.level;
    const uint16_t first = uint16_t(500 - carrot_block / 2);
    for (uint16_t r = first; r < first + carrot_block; ++r) {
        for (uint16_t c = first; c < first + carrot_block; ++c)
            level.carrots.push_back({r, c});
    }
    for (uint16_t i = 0; i < 20; ++i)
        level.timed_spawns.push_back(
            {uint16_t(i * 3), {{uint16_t(495 + i / 5), uint16_t(495 + i)}, EnemyKind::jumper}});
    for (uint16_t i = 0; i < 10; ++i)
        level.start_dialogue.push_back(
            {"A line of a dialogue.", GridPos{uint16_t(498), uint16_t(492 + i)}});
    state.author_view = true;
    return state;
}

inline double slowest(const std::vector<double>& times) {
    return *std::max_element(times.begin(), times.end());
}

}  // namespace editor_bench
