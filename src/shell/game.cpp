#include "shell/game.h"

#include "platform/program_arguments.h"
#include "shell/community_list.h"
#include "shell/edit_and_play.h"
#include "shell/main_loop.h"
#include "shell/shell_options.h"
#include "shell/startup.h"

Result<void> run_game(int argc, char** argv) {
    // On Windows the arguments come from the wide command line, which may not convert.
    const Result<std::vector<std::string>> args = program_arguments(argc, argv);
    if (!args) return std::unexpected(args.error());
    const Result<ShellOptions> options = read_shell_options(*args);
    if (!options) return std::unexpected(options.error());
    // The assets live until the process ends: static, so they stay reachable after this
    // function returns and are not taken for a leak.
    // With a path the editor runs first.
    if (options->level_path) {
        static const Assets assets = start_up();
        return run_edit_and_play(*options, assets);
    }
    // The level select screen comes first and shows only text: the rest of the assets
    // are decoded once it is on screen, and uploaded when ready or when a level starts.
    static StartingAssets starting = start_up_with_font_first();
    ShellState shell;
    shell.community = community_list_for(*options);
    shell.community_server = options->server.value_or("");
    return run_main_loop(shell, starting.assets, [](const ShellState& next) {
        // The page can open the editor, which draws the level's pictures too.
        continue_start_up(starting, {.now = next.game.play.has_value() || next.editor.has_value(),
                                     .ending_photo = next.game.play && next.game.flow.final_level});
    });
}
