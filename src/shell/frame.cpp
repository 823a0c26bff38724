#include "shell/frame.h"

#include "devices/window_mode.h"
#include "raylib.h"
#include "shell/screens.h"

Result<void> run_frame(ShellState& shell, const Assets& assets, TileLayer& tiles) {
    follow_fullscreen_keys();
    BeginDrawing();
    const Result<void> frame =
        shell.play ? play_frame(shell, assets, tiles) : level_select_frame(shell, assets);
    EndDrawing();
    return frame;
}
