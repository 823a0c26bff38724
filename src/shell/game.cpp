#include "shell/game.h"

#include "platform/program_arguments.h"
#include "shell/edit_and_play.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

Result<void> run_game(int argc, char** argv) {
    // The assets live until the process ends: static, so they stay reachable after this
    // function returns and are not taken for a leak.
    static const Assets assets = start_up();
    const Result<std::vector<std::string>> args = program_arguments(argc, argv);
    if (!args) return std::unexpected(args.error());
    // With a path as argument 1 the editor runs first; further arguments are ignored.
    if (args->size() >= 2) return run_edit_and_play((*args)[1], assets);
    ShellState shell;
    return run_main_loop(shell, assets);
}
