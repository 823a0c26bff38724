#include "shell/main_loop.h"

#include "raylib.h"
#include "shell/frame.h"

Result<void> run_main_loop(ShellState& shell, const Assets& assets,
                           const BetweenFrames& between_frames) {
    TileLayer tiles;
    Result<void> ended;
    // A close request is honoured at the end of any frame, whatever the screen.
    while (ended && !WindowShouldClose()) {
        ended = run_frame(shell, assets, tiles);
        if (ended && between_frames) between_frames(shell);
    }
    unload_tile_layer(tiles);
    return ended;
}
