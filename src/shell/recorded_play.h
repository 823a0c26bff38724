#pragma once
// The play's one recording (game/play_recording.h), started for one of the shell's parts and
// taken by that part alone once the level is won: the community list sends it as a clear,
// the editor keeps it as the author's own win, the page is handed it.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/replay_script.h"
#include "shell/shell_state.h"

// Records the play of the level just put in play for `whom`.
void record_play_for(ShellState& shell, RecordedFor whom);

// The recorded script of the won level, when it was recorded for `whom`.
std::optional<std::vector<ScriptRun>> take_winning_script_for(ShellState& shell, RecordedFor whom);

// The frames recorded for `whom` so far; nothing when no play is being recorded for it.
std::optional<uint64_t> frames_recorded_for(const ShellState& shell, RecordedFor whom);
