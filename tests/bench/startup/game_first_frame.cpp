// The game's start-up up to its first presented frame (the level select screen), then
// exit. Timed against bare_first_frame by scripts/bench.
#include <unistd.h>

#include "raylib.h"
#include "shell/screens.h"
#include "shell/startup.h"

int main() {
    StartingAssets starting = start_up_with_font_first();  // as the game starts
    ShellState shell;
    BeginDrawing();
    const Result<void> frame = level_select_frame(shell, starting.assets);
    EndDrawing();
    _exit(frame ? 0 : 1);
}
