#pragma once
// Playing a key script headless through the play-frame logic, from a level's first frame
// (its start dialogue included), exactly as the game plays its frames. The replay, the
// solver's check of every win it finds and the route drawing all go through here.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "files/error.h"
#include "replay_script.h"
#include "shell/shell_state.h"

// Reads and parses a script file. On failure prints "COMMAND: cannot read PATH" or
// "COMMAND: PATH:LINE: what is wrong" on stderr and returns nothing.
std::optional<std::vector<ScriptRun>> load_script(std::string_view command, std::string_view path);

// Reads the level argument (a file or @N) and puts it in play with its start dialogue. A
// level from a file counts as catalogue entry 0, as in the edit-and-play mode.
Result<void> start_level_arg(ShellState& shell, std::string_view level_arg);

// Called after every frame that was played, with the frames played so far.
using FrameObserver = std::function<void(uint64_t frame, const ShellState& shell)>;

// Plays the script's frames in order; stops early when the level leaves play (back on the
// level select screen). Returns the number of frames played.
Result<uint64_t> play_script(ShellState& shell, std::span<const ScriptRun> script,
                             const FrameObserver& observe = {});

// Whether the script, played from the level's first frame, ends with the level won: the
// check of `replay --expect won`.
Result<bool> script_wins(std::string_view level_arg, std::span<const ScriptRun> script);
