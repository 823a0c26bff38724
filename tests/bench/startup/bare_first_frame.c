// The floor raylib sets: open the game's window, present one cleared frame, exit.
// Timed against the game's own first frame by scripts/bench.
#include <unistd.h>

#include "raylib.h"

int main(void) {
    SetTraceLogLevel(LOG_WARNING);
    InitWindow(864, 864, "tovekin!");
    SetWindowState(FLAG_WINDOW_RESIZABLE);
    SetTargetFPS(60);
    BeginDrawing();
    ClearBackground((Color){0, 121, 241, 255});
    EndDrawing();
    _exit(0);
}
