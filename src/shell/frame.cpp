#include "shell/frame.h"

#include "raylib.h"
#include "shell/screens.h"

Result<void> run_frame(ShellState& shell, const Assets& assets, TileLayer& tiles) {
    BeginDrawing();
    const Result<void> frame =
        shell.play ? play_frame(shell, assets, tiles) : level_select_frame(shell, assets);
    EndDrawing();
    return frame;
}
