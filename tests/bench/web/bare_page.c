// The floor raylib sets in the browser: the game's window, cleared in every frame of a
// per-frame callback as the game's loop runs. Timed against the game's first frame by
// scripts/bench.
#include <emscripten.h>

#include "raylib.h"

static void frame(void) {
    BeginDrawing();
    ClearBackground((Color){0, 121, 241, 255});
    EndDrawing();
}

int main(void) {
    SetTraceLogLevel(LOG_WARNING);
    InitWindow(864, 864, "tovekin!");
    SetWindowState(FLAG_WINDOW_RESIZABLE);
    emscripten_set_main_loop(frame, 0, 1);
}
