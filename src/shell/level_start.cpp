/*
 * Turns level text, from the catalogue or from a file's bytes, into the shell's level and play
 * state. Both routes finish reading before they touch the shell, then meet in play_level, which
 * replaces whatever was in play.
 */
#include <utility>

#include "level/catalogue.h"
#include "level/level_file.h"
#include "level/read_level.h"
#include "shell/play_flow.h"

Result<void> play_level(ShellState& shell, ParsedLevel level, size_t index) {
    // The play state views the level's arrays, so it is built from the level's final home.
    shell.play.reset();
    shell.level = std::move(level);
    Result<PlayState> play = build_play_state(*shell.level);
    if (!play) {
        // The previous level is already gone, so a failed build leaves the shell with neither
        // level nor play.
        shell.level.reset();
        return std::unexpected(play.error());
    }
    shell.play = std::move(*play);
    // Clears the last level's pause, fade and pending action, so final_level has to be set after
    // it.
    shell.flow = PlayFlow{};
    shell.flow.final_level = shell.level->is_final_level;
    shell.level_index = uint32_t(index);
    return {};
}

Result<void> start_level(ShellState& shell, size_t index) {
    Result<ParsedLevel> level = read_level(catalogue_entry(index));
    if (!level) return std::unexpected(level.error());
    return play_level(shell, std::move(*level), index);
}

Result<void> play_level_file_bytes(ShellState& shell, std::string_view bytes) {
    if (bytes.size() > MAX_LEVEL_FILE_BYTES) return std::unexpected(Error::FileTooBig);
    Result<ParsedLevel> level = read_level(bytes);
    if (!level) return std::unexpected(level.error());
    return play_level(shell, std::move(*level), 0);
}
