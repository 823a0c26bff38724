#pragma once
// The input of a play as a key script, kept from the level's first frame so that a win can be
// played again where a replay proves it: a community level's clear, the level the page handed
// over, the author's own win with F5. The play is fed the input as it is recorded (see
// update_play_frame), so what the window plays and what the script plays are the same frames.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/replay_script.h"
#include "sim/input.h"

struct GameState;

struct PlayRecording {
    std::vector<ScriptRun> runs;
    uint16_t held = 0;       // the keys of the last recorded frame
    uint16_t held_over = 0;  // down since before the first frame: ignored until released
    bool first_frame = true;
};

// Starts recording the play of the level just put in play, from its first frame. The
// recording goes on through retries (a replay retries as the play did) and ends with the
// frame that wins the level, or when the level is left or another is put in play.
void start_play_recording(GameState& game);

// The recorded script once the level is won, taken out of the game state; nothing while the
// play goes on or when it is not recorded.
std::optional<std::vector<ScriptRun>> take_winning_script(GameState& game);

// The frames recorded so far, or nothing when the play is not being recorded.
std::optional<uint64_t> recorded_frames(const GameState& game);

// This frame's input as the script holds it, recorded at the end of `recording`; the play
// is to be updated with what it returns. A script knows only which keys are down:
//  - a key still down from before the level started counts only once it goes down again;
//  - a key pressed and released between two frames is held for one frame;
//  - leaving the window, which pauses, is recorded as Escape going down where the pause
//    would come from it.
InputFrame record_play_input(PlayRecording& recording, const InputFrame& sampled,
                             const GameState& game);
