/*
 * Hands the shell over between the editor and play. Tab's path destroys the editor before loading
 * its file, while F5's path leaves it in place beneath the play, and that is how keep_own_win
 * knows where to store a win.
 */
#include "shell/editor_session.h"

#include <new>
#include <string>
#include <utility>

#include "game/play_flow.h"
#include "level/level_file.h"
#include "shell/recorded_play.h"

Result<void> leave_editor(ShellState& shell) {
    // Moved out first, because reset() destroys the editor that owns the path.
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
        if (!request.start) record_play_for(shell, RecordedFor::own_win);
    }
    return started;
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}

void keep_own_win(ShellState& shell) {
    if (!shell.editor) return;
    const std::optional<std::vector<ScriptRun>> won =
        take_winning_script_for(shell, RecordedFor::own_win);
    if (!won) return;
    // The editor keeps the keys of each frame.
    std::vector<uint16_t> held;
    held.reserve(script_frames(*won));
    // Runs are unrolled to one entry a frame: 3 frames of one key set, then 2 of another, give 5
    // entries.
    for (const ScriptRun& run : *won)
        held.insert(held.end(), run.frames, run.held);
    // Editor frames do not run while a level is in play, so the current version is still the one
    // played.
    shell.editor->own_win = OwnWin{current_version(shell.editor->history), std::move(held)};
}
