#pragma once
// The search for inputs that win a level in play: greedy best-first over short runs of held
// keys, guided by how far the level's objective is from being met, with states that look
// alike (a coarse key of the player, the enemies and the clock) searched only once.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "author/replay_script.h"
#include "sim/play_state.h"

struct SearchProgress {
    uint64_t states = 0;  // play states reached and kept
    uint64_t frames = 0;  // simulation steps taken
    double seconds = 0;   // since the search started
    std::string best;     // the best progress so far, in words
};

struct SearchLimits {
    double seconds = 120;
};

struct SearchOutcome {
    std::optional<std::vector<ScriptRun>> win;  // the inputs from the state given
    SearchProgress progress;
    bool exhausted = false;  // every distinct state was searched: no win exists to be found
};

// Called with each win found, the inputs from the state given; true when the whole
// script is confirmed to win. A refused win is searched past.
using ConfirmWin = std::function<bool(std::span<const ScriptRun> inputs)>;
// Called now and then while searching.
using ReportProgress = std::function<void(const SearchProgress&)>;

// Searches from `start`, a level in play past its start dialogue. Fails only with
// OutOfMemory.
Result<SearchOutcome> search_win(const PlayState& start, const SearchLimits& limits,
                                 const ConfirmWin& confirm, const ReportProgress& report);
