#include "shell/page_play_recording.h"

namespace {

// The keys a replay must hold in this frame to read the same input: a key tapped between
// two frames counts as held for this one, and leaving the window, which pauses the play,
// becomes the Escape that pauses it in a replay.
uint16_t replayed_keys(const PlayMoment& flow, const InputFrame& input) {
    uint16_t held = input.held | input.pressed;
    const bool pauses_now =
        input.focus_lost && flow.can_pause && !flow.paused && !is_pressed(input, Key::escape);
    if (pauses_now) held |= key_bit(Key::escape);
    return held;
}

void add_frame(std::vector<ScriptRun>& runs, uint16_t held) {
    if (!runs.empty() && runs.back().held == held) {
        ++runs.back().frames;
    } else {
        runs.push_back({1, held});
    }
}

}  // namespace

PlayMoment play_moment(const GameState& game) {
    if (!game.play) return {};
    return {.in_play = true,
            .won = game.play->won,
            .over = game.play->over,
            .paused = game.flow.paused,
            .can_pause = game.flow.can_pause};
}

void start_play_recording(HandedPlayRecording& recording) {
    recording = HandedPlayRecording{.active = true, .runs = {}, .frames = 0};
}

std::optional<std::string> record_play_frame(HandedPlayRecording& recording,
                                             const PlayMoment& before, const PlayMoment& after,
                                             const InputFrame& input) {
    if (!recording.active || !before.in_play) return std::nullopt;
    add_frame(recording.runs, replayed_keys(before, input));
    ++recording.frames;
    const bool won_now = after.in_play && after.won && !before.won;
    // Left, or started again: a retry leaves out the start dialogue a replay begins with.
    const bool restarted = !after.in_play || (before.over && !after.over);
    if (won_now && !restarted) {
        recording.active = false;
        return format_replay_script(recording.runs);
    }
    if (restarted || before.won) recording = HandedPlayRecording{};
    return std::nullopt;
}
