#include "shell/main_loop.h"

#include "raylib.h"
#include "shell/screens.h"

Result<void> run_main_loop(ShellState& shell, const Assets& assets,
                           const std::function<void()>& after_first_frame) {
    // A close request is honoured at the end of any frame, whatever the screen.
    for (bool first = true; !WindowShouldClose(); first = false) {
        BeginDrawing();
        const Result<void> frame =
            shell.play ? play_frame(shell, assets) : level_select_frame(shell, assets);
        EndDrawing();
        if (!frame) return frame;
        if (first && after_first_frame) after_first_frame();
    }
    return {};
}
