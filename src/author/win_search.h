#pragma once
// The search for inputs that win a level in play: greedy best-first over short runs of held
// keys, guided by how far the level's objective is from being met, with states that look
// alike (a coarse key of the player, the enemies and the clock) searched only once.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/replay_script.h"
#include "sim/play_state.h"

struct SearchProgress {
    uint64_t states = 0;  // play states reached and kept
    uint64_t frames = 0;  // simulation steps taken
    double seconds = 0;   // since the search started
    std::string best;     // the best progress so far, in words
};

struct SearchLimits {
    double seconds = 120;  // of searching, counted over every slice
    // Set from another thread to end the search early, as if its time were up; read as
    // often as the clock.
    const std::atomic<bool>* stop = nullptr;
    uint64_t frames = 0;  // simulation steps at most (0: no limit), the same on any machine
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

using SearchClock = std::chrono::steady_clock;

// The search from `start`, a level in play past its start dialogue, run a slice at a time
// (one slice without end runs it whole), so that a thread can do other work between
// slices. The state refers to the level of `start`, which must outlive it.
struct WinSearch;
struct WinSearchRelease {
    void operator()(WinSearch* search) const;
};
using WinSearchState = std::unique_ptr<WinSearch, WinSearchRelease>;

WinSearchState begin_win_search(const PlayState& start, const SearchLimits& limits);

// Searches on until the search ends, with its outcome, or until `slice_end` has passed,
// with none (the time between slices does not count against the limit). Fails only with
// OutOfMemory.
Result<std::optional<SearchOutcome>> search_win_slice(WinSearch& search, const ConfirmWin& confirm,
                                                      const ReportProgress& report,
                                                      SearchClock::time_point slice_end);
