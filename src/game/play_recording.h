#pragma once
// The input of a play as a replay script, kept while the level is played in the window, so
// that a win can be sent to a server that plays it again. The play is fed the input as it is
// recorded, so what the window plays and what the script plays are the same frames.

#include <cstdint>
#include <vector>

#include "game/game_state.h"
#include "game/replay_script.h"
#include "sim/input.h"

struct PlayRecording {
    std::vector<ScriptRun> runs;
    uint16_t held = 0;       // the keys of the last recorded frame
    uint16_t held_over = 0;  // down since before the first frame: ignored until released
    bool first_frame = true;
};

// This frame's input as the script holds it, recorded at the end of `recording`; the play
// is to be updated with what it returns. A script knows only which keys are down:
//  - a key still down from before the level started counts only once it goes down again;
//  - a key pressed and released between two frames is held for one frame;
//  - leaving the window, which pauses, is recorded as Escape going down where the pause
//    would come from it.
InputFrame record_play_input(PlayRecording& recording, const InputFrame& sampled,
                             const GameState& game);
