#pragma once
// F6, "prove it here": the solver of `tovekin-tool solve` on the level as it stands in the
// editor, saved or not, searching apart from the editor's frames; its progress while it
// searches, then the route of the win it found or how far it got. A level that lint knows
// can never be won is not searched: the proof ends at once with lint's reason. Any edit
// cancels the search and clears what it found, as F6 pressed again does.

#include <cstdint>
#include <optional>
#include <string>

#include "author/route_trace.h"
#include "author/win_search.h"
#include "editor/jobs/proof_runner.h"
#include "editor/ops/editor_input.h"
#include "editor/ops/editor_state.h"
#include "files/error.h"

// The search's time limit in seconds of searching, the level tool's own default.
constexpr double PROOF_SECONDS = SearchLimits{}.seconds;

enum class ProofStatus : uint8_t {
    idle,        // nothing asked, or cancelled
    searching,   // `progress` is the latest
    won,         // `route` is the win's; `win_frames` long
    no_win,      // `progress.best` says how far it got
    impossible,  // lint found no way to any win; `impossible_reason` says why
    failed,      // `error` says why
};

struct ProofJob {
    ProofStatus status = ProofStatus::idle;
    uint64_t level_version = 0;  // the history's version of the level being proved
    SearchProgress progress;     // the latest while searching, then the final one
    std::optional<RouteTrace> route;
    uint64_t win_frames = 0;  // frames of the win, start dialogue included
    bool exhausted = false;   // no win: every state the search tells apart was searched
    std::string impossible_reason;
    Error error = Error::Unexpected;
    ProofRunnerState runner;  // while searching
};

// After the frame's edits: F6 starts a search on the level as it stands, or cancels the one
// running or clears what it found; an edit since the search began (the history's version
// moved) does the same; then takes the search's progress, or its outcome once it has ended.
void update_proof(ProofJob& job, const EditorState& state, const EditorInput& input);

// Cancels a search that is running (it stops at its next step) and forgets any outcome.
void clear_proof(ProofJob& job);

inline bool proof_shown(const ProofJob& job) {
    return job.status != ProofStatus::idle;
}
