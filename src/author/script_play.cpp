/*
 * Feeds a script to the play-frame logic one frame at a time, each run holding its keys for its
 * number of frames. script_wins does this on a fresh game and judges the state it ends in.
 */
#include "author/script_play.h"

#include "game/play_flow.h"

Result<uint64_t> play_script(GameState& game, std::span<const ScriptRun> script,
                             const FrameObserver& observe) {
    uint64_t frames = 0;
    // Carried from run to run, because a frame's input is built from the keys held before as well
    // as now.
    uint16_t previous_held = 0;
    for (const ScriptRun& run : script) {
        for (uint32_t i = 0; i < run.frames && game.play; ++i) {
            const InputFrame input = input_after(previous_held, run.held);
            previous_held = run.held;
            FrameSounds sounds;
            if (Result<void> r = update_play_frame(game, input, sounds); !r) {
                return std::unexpected(r.error());
            }
            ++frames;
            // Called after the update, so the observer can find game.play empty when that frame
            // left the level.
            if (observe) observe(frames, game);
        }
        if (!game.play) break;
    }
    return frames;
}

Result<bool> script_wins(const ParsedLevel& level, size_t index,
                         std::span<const ScriptRun> script) {
    GameState game;
    if (Result<void> started = play_level(game, level, index); !started) {
        return std::unexpected(started.error());
    }
    const Result<uint64_t> played = play_script(game, script);
    if (!played) return std::unexpected(played.error());
    // The win must still stand after the last frame.
    return game.play && game.play->won;
}
