#pragma once
// A replay played on a community level from its first frame, as the game plays a level
// file (catalogue entry 0), through the same play-frame logic as `tovekin-tool replay`.

#include <cstdint>
#include <span>

#include "files/error.h"
#include "game/replay_script.h"
#include "level/level.h"

// The longest replay that is played: an hour of play. A clear or a proof's replay beyond
// it is refused before a frame is played, so one request costs a bounded time.
constexpr int64_t MAX_REPLAY_FRAMES = int64_t(60) * 60 * 60;

struct ReplayPlay {
    bool won = false;     // the level was won when the script ended or the level was left
    int64_t won_at = 0;   // the frame at which that win came
    int health_lost = 0;  // health points lost over every try
    int64_t frames = 0;   // frames played
};

Result<ReplayPlay> play_replay(const ParsedLevel& level, std::span<const ScriptRun> script);
