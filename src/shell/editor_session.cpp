/*
 * Closes the editor and puts its saved file in play.
 */
#include "shell/editor_session.h"

#include <string>
#include <utility>

#include "level/level_file.h"
#include "shell/play_flow.h"

Result<void> leave_editor(ShellState& shell) {
    // Moved out first, because the reset destroys the editor holding it.
    const std::string path = std::move(shell.editor->path);
    shell.editor.reset();
    Result<ParsedLevel> level = load_level_file(path);
    if (!level) return std::unexpected(level.error());
    return play_level(shell, std::move(*level), 0);
}
