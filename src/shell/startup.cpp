#include "shell/startup.h"

#include "raylib.h"
#include "render/canvas.h"

Assets start_up() {
    SetTraceLogLevel(LOG_WARNING);
    InitWindow(int(CANVAS_SIZE), int(CANVAS_SIZE), "tovekin!");
    SetWindowState(FLAG_WINDOW_RESIZABLE);
    SetTargetFPS(60);
    SetExitKey(KEY_NULL);  // Escape is a game key; only the window system closes the game
    InitAudioDevice();
    return load_assets();  // lives until the process ends
}
