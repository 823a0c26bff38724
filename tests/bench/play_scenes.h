#pragma once
// The play scenes that the frame benchmarks draw, and how they draw a frame: built-in levels
// in play with their start dialogue done and health kept topped up, so that they stay in
// play however long a benchmark runs.

#include <algorithm>
#include <cstdlib>

#include "game/play_flow.h"
#include "raylib.h"
#include "render/assets.h"
#include "render/tile_layer.h"
#include "shell/screens.h"
#include "sim/step_play.h"

// Catalogue entry `index` in play, prepared by `prepare(PlayState&)`.
template <typename Prepare>
ShellState scene_in_play(size_t index, Prepare prepare) {
    ShellState shell;
    if (!start_level(shell.game, index)) std::abort();
    shell.game.play->dialogue = {};
    prepare(*shell.game.play);
    return shell;
}

inline void keep_alive(PlayState& play) {
    play.health = std::max<uint8_t>(play.health, 3);
}

// One whole play frame of `shell`, kept alive, BeginDrawing to EndDrawing.
inline void draw_play_frame(ShellState& shell, const Assets& assets, TileLayer& tiles) {
    keep_alive(*shell.game.play);
    BeginDrawing();
    if (!play_frame(shell, assets, tiles)) std::abort();
    EndDrawing();
}

// Level 2 with every enemy awake from the first frame.
inline ShellState level2_every_enemy_awake() {
    return scene_in_play(1, [](PlayState& play) {
        for (Enemy& enemy : play.enemies)
            enemy.active = true;
    });
}

// Level 9 at 95 seconds: every timed spawn has come in (simulated headless to there).
inline ShellState level9_at_95_seconds() {
    return scene_in_play(8, [](PlayState& play) {
        FrameSounds sounds;
        while (play.frame_count < 95 * 60 + 61) {
            keep_alive(play);
            if (!step_play(play, {}, sounds)) std::abort();
        }
        play.won = play.over = false;
    });
}
