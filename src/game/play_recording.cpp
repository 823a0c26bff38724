/*
 * Records a play as runs of held keys and hands back, for each frame, the input that those runs
 * would give. The recording lives in the game state until a won play's script is taken out.
 */
#include "game/play_recording.h"

#include "game/game_state.h"

void start_play_recording(GameState& game) {
    game.recording.emplace();
}

std::optional<std::vector<ScriptRun>> take_winning_script(GameState& game) {
    if (!game.recording || !game.play || !game.play->won) return std::nullopt;
    std::vector<ScriptRun> runs = std::move(game.recording->runs);
    game.recording.reset();
    return runs;
}

std::optional<uint64_t> recorded_frames(const GameState& game) {
    if (!game.recording) return std::nullopt;
    return script_frames(game.recording->runs);
}

InputFrame record_play_input(PlayRecording& recording, const InputFrame& sampled,
                             const GameState& game) {
    if (recording.first_frame) {
        // Keys down but not pressed in this frame were down before it.
        recording.held_over = uint16_t(sampled.held & ~sampled.pressed);
        recording.first_frame = false;
    }
    // A released key loses its bit for good, so its next press counts.
    recording.held_over &= sampled.held;
    uint16_t held =
        uint16_t(((sampled.held | sampled.pressed) & ~recording.held_over) | sampled.pressed);
    // Where leaving the window pauses (see the flow's pause), Escape would pause too.
    const bool pauses_now =
        game.play && !game.play->over && game.flow.can_pause && !game.flow.paused;
    const uint16_t escape = key_bit(Key::escape);
    // With Escape already down in the last recorded frame, adding it would make no new press.
    if (sampled.focus_lost && pauses_now && !(recording.held & escape)) held |= escape;

    if (!recording.runs.empty() && recording.runs.back().held == held) {
        recording.runs.back().frames += 1;
    } else {
        recording.runs.push_back({1, held});
    }
    InputFrame input = input_after(recording.held, held);
    // The key sets don't carry the loss of focus, so it is copied over.
    input.focus_lost = sampled.focus_lost;
    recording.held = held;
    return input;
}
