#include "replay_play.h"

#include "author/script_play.h"
#include "author/solve_level.h"
#include "game/play_flow.h"
#include "level/read_level.h"
#include "proof.h"

Result<ReplayPlay> play_replay(const ParsedLevel& level, std::span<const ScriptRun> script) {
    GameState game;
    if (Result<void> started = play_level(game, level, 0); !started) {
        return std::unexpected(started.error());
    }
    const uint32_t level_index = game.level_index;
    ReplayPlay replay;
    uint8_t health = game.play->health;
    uint32_t frame_count = game.play->frame_count;
    bool left_level = false;
    // Only the level put in play counts: once it is left (won, the game goes on to the
    // catalogue's next entry), what follows is another level.
    const auto observe = [&](uint64_t frame, const GameState& now) {
        if (left_level || !now.play || now.level_index != level_index) {
            left_level = true;
            return;
        }
        const PlayState& p = *now.play;
        if (p.frame_count < frame_count) health = p.health;  // tried again from the start
        frame_count = p.frame_count;
        if (p.health < health) replay.health_lost += health - p.health;
        health = p.health;
        if (p.won && !replay.won) replay.won_at = int64_t(frame);
        replay.won = p.won;  // a win can be undone by losing the last health point
    };
    const Result<uint64_t> played = play_script(game, script, observe);
    if (!played) return std::unexpected(played.error());
    replay.frames = int64_t(*played);
    return replay;
}

Result<std::optional<int64_t>> replay_wins(std::string_view level_text, std::string_view script) {
    const auto runs = parse_replay_script(script);
    if (!runs || int64_t(script_frames(*runs)) > MAX_REPLAY_FRAMES) {
        return std::unexpected(Error::InvalidReplay);
    }
    const Result<ParsedLevel> level = read_level(level_text);
    if (!level) return std::unexpected(level.error());
    const Result<ReplayPlay> play = play_replay(*level, *runs);
    if (!play) return std::unexpected(play.error());
    if (!play->won) return std::nullopt;
    return play->won_at;
}
