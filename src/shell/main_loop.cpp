#include "shell/main_loop.h"

#include "raylib.h"
#include "shell/frame.h"

Result<void> run_main_loop(ShellState& shell, const Assets& assets,
                           const BetweenFrames& between_frames) {
    FramePictures pictures;
    Result<void> ended;
    // A close request is honoured at the end of any frame, on every screen but the editor's.
    while (ended && !(WindowShouldClose() && honours_close_request(shell))) {
        ended = run_frame(shell, assets, pictures);
        if (ended && between_frames) between_frames(shell);
    }
    unload_frame_pictures(pictures);
    return ended;
}
