#include "shell/editor_session.h"

#include <new>
#include <string>
#include <utility>

#include "game/play_flow.h"
#include "level/level_file.h"

Result<void> leave_editor(ShellState& shell) {
    const std::string path = std::move(shell.editor->path);
    shell.editor.reset();
    Result<ParsedLevel> level = load_level_file(path);
    if (!level) return std::unexpected(level.error());
    return play_level(shell.game, std::move(*level), 0);
}

Result<void> play_here(ShellState& shell, const PlayHereRequest& request) try {
    // Counted as catalogue entry 0, though no way out leads to another entry.
    Result<void> started = play_level(shell.game, level_to_play_here(*shell.editor, request), 0);
    if (started) {
        shell.game.flow.back_to_editor = true;
        shell.here_frames.reset();
        if (!request.start) shell.here_frames.emplace();
    }
    return started;
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}

void record_here_frame(ShellState& shell, const InputFrame& input) {
    if (!shell.here_frames) return;
    if (!shell.game.play || !shell.editor) {
        shell.here_frames.reset();
        return;
    }
    // A key pressed and let go within the frame counts as held in it.
    shell.here_frames->push_back(uint16_t(input.held | input.pressed));
    if (!shell.game.play->won) return;
    shell.editor->own_win =
        OwnWin{current_version(shell.editor->history), std::move(*shell.here_frames)};
    shell.here_frames.reset();
}
