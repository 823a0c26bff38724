/*
 * Puts a level in play from the catalogue, from a file's bytes or already read, all through
 * play_level. Size and reading are checked before the game state is touched, so a failure there
 * keeps the current play.
 */
#include <utility>

#include "game/play_flow.h"
#include "level/catalogue.h"
#include "level/level_file.h"
#include "level/read_level.h"

Result<void> play_level(GameState& game, ParsedLevel level, size_t index) {
    // The play state views the level's arrays, so it is built from the level's final home.
    game.play.reset();
    game.recording.reset();  // of the level before
    game.level = std::move(level);
    Result<PlayState> play = build_play_state(*game.level);
    // The former play is already gone, so level and play are both left empty.
    if (!play) {
        game.level.reset();
        return std::unexpected(play.error());
    }
    game.play = std::move(*play);
    // This also clears stands_alone and back_to_editor; a caller wanting them sets them
    // afterwards.
    game.flow = PlayFlow{};
    game.flow.final_level = game.level->is_final_level;
    game.level_index = uint32_t(index);
    return {};
}

Result<void> start_level(GameState& game, size_t index) {
    Result<ParsedLevel> level = read_level(catalogue_entry(index));
    if (!level) return std::unexpected(level.error());
    return play_level(game, std::move(*level), index);
}

Result<void> play_level_file_bytes(GameState& game, std::string_view bytes) {
    if (bytes.size() > MAX_LEVEL_FILE_BYTES) return std::unexpected(Error::FileTooBig);
    Result<ParsedLevel> level = read_level(bytes);
    if (!level) return std::unexpected(level.error());
    return play_level(game, std::move(*level), 0);
}
