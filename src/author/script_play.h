#pragma once
// Playing a key script headless through the play-frame logic, from a level's first frame
// (its start dialogue included), exactly as the game plays its frames. The replay, the
// solver's check of every win it finds and the route drawing all go through here.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "files/error.h"
#include "game/game_state.h"
#include "game/replay_script.h"
#include "level/level.h"

// Called after every frame that was played, with the frames played so far.
using FrameObserver = std::function<void(uint64_t frame, const GameState& game)>;

// Plays the script's frames in order; stops early when the level leaves play (back on the
// level select screen). Returns the number of frames played.
Result<uint64_t> play_script(GameState& game, std::span<const ScriptRun> script,
                             const FrameObserver& observe = {});

// Whether the script, played from the first frame of `level` put in play as catalogue
// entry `index`, ends with the level won: the check of `replay --expect won`.
Result<bool> script_wins(const ParsedLevel& level, size_t index, std::span<const ScriptRun> script);
