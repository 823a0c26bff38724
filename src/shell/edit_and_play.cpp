#include "shell/edit_and_play.h"

#include <utility>

#include "editor/run_editor.h"
#include "level/level_file.h"
#include "shell/main_loop.h"
#include "shell/play_flow.h"

Result<void> run_edit_and_play(const std::string& path, const Assets& assets) {
    if (Result<void> edited = run_editor(path, assets); !edited) return edited;
    // What was last saved is played, read back from the disk: unsaved edits are gone, and a
    // new level never saved is FileNotFound.
    Result<ParsedLevel> level = load_level_file(path);
    if (!level) return std::unexpected(level.error());
    // For the next-level action the file's level stands in for catalogue entry 0.
    ShellState shell;
    if (Result<void> started = play_level(shell, std::move(*level), 0); !started) return started;
    return run_main_loop(shell, assets);
}
