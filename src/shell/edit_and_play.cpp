#include "shell/edit_and_play.h"

#include <utility>

#include "editor/run_editor.h"
#include "level/level_file.h"
#include "shell/main_loop.h"

Result<void> run_edit_and_play(const std::string& path, const Assets& assets) {
    if (Result<void> edited = run_editor(path, assets); !edited) return edited;
    // What was last saved is played, read back from the disk: unsaved edits are gone, and a
    // new level never saved is FileNotFound.
    Result<ParsedLevel> level = load_level_file(path);
    if (!level) return std::unexpected(level.error());
    ShellState shell;
    shell.level = std::move(*level);
    Result<PlayState> play = build_play_state(*shell.level);  // refers into shell.level
    if (!play) return std::unexpected(play.error());
    shell.play = std::move(*play);
    // For the next-level action the file's level stands in for catalogue entry 0.
    shell.level_index = 0;
    return run_main_loop(shell, assets);
}
