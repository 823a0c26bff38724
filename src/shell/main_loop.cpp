#include "shell/main_loop.h"

#include "raylib.h"
#include "shell/frame.h"

Result<void> run_main_loop(ShellState& shell, const Assets& assets,
                           const std::function<void()>& after_first_frame) {
    // A close request is honoured at the end of any frame, whatever the screen.
    for (bool first = true; !WindowShouldClose(); first = false) {
        if (const Result<void> frame = run_frame(shell, assets); !frame) return frame;
        if (first && after_first_frame) after_first_frame();
    }
    return {};
}
