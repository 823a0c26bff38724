/*
 * Loads a key script, puts a level in play and feeds the script to the shell one frame at a time.
 * The ShellState carries everything between frames, so a level has to be started in it before a
 * script is played. The win check does both on a shell of its own and then looks at the state left
 * behind.
 */
#include "script_play.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "level/read_level.h"
#include "level_arg.h"
#include "shell/play_flow.h"

std::optional<std::vector<ScriptRun>> load_script(std::string_view command, std::string_view path) {
    // The path is UTF-8 on every platform.
    const std::u8string utf8_path(path.begin(), path.end());
    std::ifstream file{std::filesystem::path(utf8_path), std::ios::binary};
    std::stringstream text;
    text << file.rdbuf();
    if (!file) {
        std::fprintf(stderr, "%.*s: cannot read %.*s\n", int(command.size()), command.data(),
                     int(path.size()), path.data());
        return std::nullopt;
    }
    auto script = parse_replay_script(text.str());
    if (!script) {
        std::fprintf(stderr, "%.*s: %.*s:%zu: %s\n", int(command.size()), command.data(),
                     int(path.size()), path.data(), script.error().line,
                     script.error().message.c_str());
        return std::nullopt;
    }
    return std::move(*script);
}

// The shell is not touched until the level has been read and parsed, so a bad argument leaves it
// as it was.
Result<void> start_level_arg(ShellState& shell, std::string_view level_arg) {
    const Result<std::string> bytes = level_arg_bytes(level_arg);
    if (!bytes) return std::unexpected(bytes.error());
    Result<ParsedLevel> level = read_level(*bytes);
    if (!level) return std::unexpected(level.error());
    return play_level(shell, std::move(*level), catalogue_index(level_arg).value_or(0));
}

Result<uint64_t> play_script(ShellState& shell, std::span<const ScriptRun> script,
                             const FrameObserver& observe) {
    uint64_t frames = 0;
    // Starts with no keys held and is carried from run to run, so the first frame of a run is
    // built from the last keys of the run before.
    uint16_t previous_held = 0;
    for (const ScriptRun& run : script) {
        // A frame can empty shell.play, so it is tested before each one: with runs of 10 and 5
        // frames and play ending on frame 7, the result is 7 and the second run never starts.
        for (uint32_t i = 0; i < run.frames && shell.play; ++i) {
            const InputFrame input = input_after(previous_held, run.held);
            previous_held = run.held;
            FrameSounds sounds;
            if (Result<void> r = update_play_frame(shell, input, sounds); !r) {
                return std::unexpected(r.error());
            }
            ++frames;
            // This also runs after the frame that ended play, so an observer must allow for an
            // empty shell.play.
            if (observe) observe(frames, shell);
        }
        if (!shell.play) break;
    }
    return frames;
}

Result<bool> script_wins(std::string_view level_arg, std::span<const ScriptRun> script) {
    ShellState shell;
    if (Result<void> started = start_level_arg(shell, level_arg); !started) {
        return std::unexpected(started.error());
    }
    const Result<uint64_t> played = play_script(shell, script);
    if (!played) return std::unexpected(played.error());
    // Only the state after the last played frame counts: once the level has left play the answer
    // is false, even if it was won earlier.
    return shell.play && shell.play->won;
}
