/*
 * Tags the game's one recording with the part it was started for.
 */
#include "shell/recorded_play.h"

#include "game/play_recording.h"

void record_play_for(ShellState& shell, RecordedFor whom) {
    start_play_recording(shell.game);
    shell.recorded_for = whom;
}

std::optional<std::vector<ScriptRun>> take_winning_script_for(ShellState& shell, RecordedFor whom) {
    // An empty recorded_for differs from every `whom`, so it yields nothing too.
    if (shell.recorded_for != whom) return std::nullopt;
    return take_winning_script(shell.game);
}

std::optional<uint64_t> frames_recorded_for(const ShellState& shell, RecordedFor whom) {
    if (shell.recorded_for != whom) return std::nullopt;
    return recorded_frames(shell.game);
}
