/*
 * Loads the two inputs of a play run, a key script and a level. Script errors are printed here and
 * come back as an empty optional, while level errors are returned as a Result for the caller to
 * report.
 */
#include "script_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "game/play_flow.h"
#include "level/read_level.h"
#include "level_arg.h"

std::optional<std::string> read_script_file(std::string_view command, std::string_view path) {
    // The path is UTF-8 on every platform.
    const std::u8string utf8_path(path.begin(), path.end());
    // Binary mode keeps the bytes as they are, with no line-end translation.
    std::ifstream file{std::filesystem::path(utf8_path), std::ios::binary};
    std::stringstream text;
    text << file.rdbuf();
    // Tested after the read, so a failed open is caught here too. An empty file passes: copying
    // nothing marks `text` as failed, not `file`.
    if (!file) {
        std::fprintf(stderr, "%.*s: cannot read %.*s\n", int(command.size()), command.data(),
                     int(path.size()), path.data());
        return std::nullopt;
    }
    return text.str();
}

std::optional<std::vector<ScriptRun>> parse_script_file(std::string_view command,
                                                        std::string_view path,
                                                        std::string_view text) {
    auto script = parse_replay_script(text);
    if (!script) {
        // The views need not end in a null character, so their lengths are passed with %.*s.
        std::fprintf(stderr, "%.*s: %.*s:%zu: %s\n", int(command.size()), command.data(),
                     int(path.size()), path.data(), script.error().line,
                     script.error().message.c_str());
        return std::nullopt;
    }
    return std::move(*script);
}

std::optional<std::vector<ScriptRun>> load_script(std::string_view command, std::string_view path) {
    const std::optional<std::string> text = read_script_file(command, path);
    if (!text) return std::nullopt;
    return parse_script_file(command, path, *text);
}

Result<LevelArg> read_level_for_play(std::string_view level_arg) {
    const Result<std::string> bytes = level_arg_bytes(level_arg);
    if (!bytes) return std::unexpected(bytes.error());
    Result<ParsedLevel> level = read_level(*bytes);
    if (!level) return std::unexpected(level.error());
    return LevelArg{std::move(*level), catalogue_index(level_arg).value_or(0)};
}

Result<void> start_level_arg(GameState& game, std::string_view level_arg) {
    // The level is read and parsed before `game` is touched, so a failure here leaves the game as
    // it was.
    Result<LevelArg> arg = read_level_for_play(level_arg);
    if (!arg) return std::unexpected(arg.error());
    return play_level(game, std::move(arg->level), arg->index);
}
