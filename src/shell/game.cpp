#include "shell/game.h"

#include "shell/main_loop.h"
#include "shell/startup.h"

Result<void> run_game(int argc, char** argv) {
    const Assets assets = start_up();
    ShellState shell;
    (void)argc;
    (void)argv;
    return run_main_loop(shell, assets);
}
