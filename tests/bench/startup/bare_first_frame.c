// The floor raylib sets: open the game's window, present one cleared frame, exit. Given the
// argument "draw", the frame also draws one rectangle: the floor of any first frame that
// shows something, since a software renderer compiles its drawing code on the first draw.
// Timed against the game's own first frame by scripts/bench.
#include <string.h>
#include <unistd.h>

#include "raylib.h"

int main(int argc, char** argv) {
    const int draw = argc > 1 && strcmp(argv[1], "draw") == 0;
    SetTraceLogLevel(LOG_WARNING);
    InitWindow(864, 864, "tovekin!");
    SetWindowState(FLAG_WINDOW_RESIZABLE);
    SetTargetFPS(60);
    BeginDrawing();
    ClearBackground((Color){0, 121, 241, 255});
    if (draw) DrawRectangle(100, 100, 200, 100, (Color){200, 50, 100, 255});
    EndDrawing();
    _exit(0);
}
