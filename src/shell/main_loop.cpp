#include "shell/main_loop.h"

#include "raylib.h"
#include "shell/frame.h"

Result<void> run_main_loop(ShellState& shell, const Assets& assets,
                           const BetweenFrames& between_frames) {
    // A close request is honoured at the end of any frame, whatever the screen.
    while (!WindowShouldClose()) {
        if (const Result<void> frame = run_frame(shell, assets); !frame) return frame;
        if (between_frames) between_frames(shell);
    }
    return {};
}
