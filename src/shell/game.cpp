#include "shell/game.h"

#include "raylib.h"
#include "render/assets.h"
#include "render/canvas.h"
#include "shell/main_loop.h"

Result<void> run_game(int argc, char** argv) {
    SetTraceLogLevel(LOG_WARNING);
    InitWindow(int(CANVAS_SIZE), int(CANVAS_SIZE), "tovekin!");
    SetWindowState(FLAG_WINDOW_RESIZABLE);
    SetTargetFPS(60);
    SetExitKey(KEY_NULL);  // Escape is a game key; only the window system closes the game
    InitAudioDevice();
    const Assets assets = load_assets();  // lives until the process ends

    ShellState shell;
    (void)argc;
    (void)argv;
    return run_main_loop(shell, assets);
}
