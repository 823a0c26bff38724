#include "shell/main_loop.h"

#include "raylib.h"

Result<void> run_main_loop(ShellState& shell, const Assets& assets) {
    (void)assets;
    if (WindowShouldClose()) return {};
    for (;;) {
        BeginDrawing();
        ClearBackground(shell.play ? BLACK : Color{0, 121, 241, 255});
        EndDrawing();
        if (WindowShouldClose()) return {};
    }
}
