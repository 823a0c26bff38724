#pragma once
// The keys of a level the page handed over, frame by frame from its first frame, kept as a replay
// script so that a win can be sent where a replay proves it. A play that restarts without its start
// dialogue (a retry) or leaves the level can no longer be replayed from the start, so its recording
// ends there.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/replay_script.h"
#include "sim/input.h"

struct HandedPlayRecording {
    bool active = false;  // frames are being kept
    std::vector<ScriptRun> runs;
    uint64_t frames = 0;  // kept so far
};

// What a frame of play needs to know of the shell before and after it.
struct PlayMoment {
    bool in_play = false;
    bool won = false;
    bool over = false;
    bool paused = false;
    bool can_pause = true;
};
PlayMoment play_moment(const GameState& game);

// Starts keeping the frames of the level just put in play, from its first frame.
void start_play_recording(HandedPlayRecording& recording);

// Adds one play frame: `before` is the play as the frame found it, `after` as it left it,
// `input` what the frame read. Returns the replay script once the frame won the level (and
// the recording ends then); nothing while the play goes on, or once it no longer counts.
std::optional<std::string> record_play_frame(HandedPlayRecording& recording,
                                             const PlayMoment& before, const PlayMoment& after,
                                             const InputFrame& input);
