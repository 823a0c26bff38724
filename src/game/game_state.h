#pragma once
// The game's own state: which level is in play, if any, how its play is going around the
// simulation (pause, quit, the ending, what comes next), its recording, if it is recorded,
// and the level select cursor.

#include <cstdint>
#include <optional>

#include "game/play_recording.h"
#include "level/level.h"
#include "sim/play_state.h"

// What the level-end or pause screen asked for, carried out at the end of the frame.
enum class PendingAction : uint8_t { retry, next_level, level_select };

// The play of a level apart from the simulation; starts afresh with every (re)start.
struct PlayFlow {
    bool final_level = false;   // winning it shows the ending instead of the victory screen
    bool stands_alone = false;  // a level of its own: every way out but retry leaves it
    // Played from the editor: every way out but retry goes back to it, and the ending of a
    // final level may be left with Enter or Escape.
    bool back_to_editor = false;
    bool paused = false;
    bool can_pause = true;  // false once the ending has begun
    bool quit_requested = false;
    bool ending_shown = false;  // the ending picture has replaced the darkened level
    uint8_t fade_alpha = 0;     // black laid over the level, then over the ending picture
    std::optional<PendingAction> pending_action;
};

// The play screen while a level is in play, else the level select (or what the game runs
// beside it, which leaving a level goes back to).
struct GameState {
    std::optional<ParsedLevel> level;  // present together with play
    std::optional<PlayState> play;
    PlayFlow flow;  // of the level in play
    uint32_t level_index = 0;
    uint32_t select_cursor = 0;
    std::optional<PlayRecording> recording;  // of the level in play, while it is recorded
};
