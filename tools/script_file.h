#pragma once
// The level tool's side of key scripts: script files read with their errors reported, and
// levels named by a tool argument (a file or @N) put in play.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/error.h"
#include "game/game_state.h"
#include "game/replay_script.h"

// Reads and parses a script file. On failure prints "COMMAND: cannot read PATH" or
// "COMMAND: PATH:LINE: what is wrong" on stderr and returns nothing.
std::optional<std::vector<ScriptRun>> load_script(std::string_view command, std::string_view path);

// load_script's two steps, with the same lines on failure: the file's text, and the script
// it holds.
std::optional<std::string> read_script_file(std::string_view command, std::string_view path);
std::optional<std::vector<ScriptRun>> parse_script_file(std::string_view command,
                                                        std::string_view path,
                                                        std::string_view text);

// Reads the level argument (a file or @N). A level from a file counts as catalogue entry
// 0, as in the edit-and-play mode.
struct LevelArg {
    ParsedLevel level;
    size_t index = 0;
};
Result<LevelArg> read_level_for_play(std::string_view level_arg);

// Reads the level argument and puts it in play with its start dialogue.
Result<void> start_level_arg(GameState& game, std::string_view level_arg);
