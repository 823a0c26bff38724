#include "shell/editor_session.h"

#include <new>
#include <string>
#include <utility>

#include "level/level_file.h"
#include "shell/play_flow.h"

Result<void> leave_editor(ShellState& shell) {
    const std::string path = std::move(shell.editor->path);
    shell.editor.reset();
    Result<ParsedLevel> level = load_level_file(path);
    if (!level) return std::unexpected(level.error());
    return play_level(shell, std::move(*level), 0);
}

Result<void> play_here(ShellState& shell, const PlayHereRequest& request) try {
    // Counted as catalogue entry 0, though no way out leads to another entry.
    return play_level(shell, level_to_play_here(*shell.editor, request), 0);
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}
