#pragma once
// Replay scripts: one line per run of frames, "COUNT KEYS", where KEYS are key names
// joined by '+', or '-' for none. Blank lines and lines starting with '#' are ignored.
//
//   # walk right, jump, wait
//   30 right
//   1 right+space
//   45 -

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ScriptRun {
    uint32_t frames = 0;
    uint16_t held = 0;  // Key bits held during these frames
};

struct ScriptError {
    size_t line = 0;  // counted from 1
    std::string message;
};

std::expected<std::vector<ScriptRun>, ScriptError> parse_replay_script(std::string_view text);

// The script as text, one line per run; neighbouring runs of the same keys are merged.
std::string format_replay_script(std::span<const ScriptRun> script);

// The frames a script plays.
uint64_t script_frames(std::span<const ScriptRun> script);
