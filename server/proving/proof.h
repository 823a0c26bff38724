#pragma once
// Proving a community level winnable: the author's replay played again, or the solver's
// search, in a child process of the service under limits of time and memory, with no
// files opened for writing. The figures of a proof give the level its difficulty.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/error.h"

enum class ProofStatus : uint8_t { Proven, Unproven, Impossible };

struct ProofFigures {
    int64_t route_frames = 0;     // frames of the winning replay until the level is won
    int health_lost = 0;          // health points lost along it
    int64_t frames_searched = 0;  // simulation steps of the solver's search (0: none ran)
    double seconds = 0;           // the proof's time, the replay or the search
};

struct ProofRequest {
    std::string level_text;
    std::optional<std::string> replay_script;
};

struct ProofOutcome {
    ProofStatus status = ProofStatus::Unproven;
    std::string reason;         // for the author: why unproven or impossible
    std::string replay_script;  // the winning replay (the author's or the solver's), when proven
    std::string route_png;      // the route map's PNG bytes, when proven
    ProofFigures figures;
    int difficulty = 0;  // 1..5 when proven
    bool by_authors_replay = false;
    std::string lint_json;  // lint's warnings as a JSON array of {"row","col","reason"}
    int sim_version = 0;    // the simulation's version the proof was made with
};

struct ProofLimits {
    int cpu_seconds = 0;       // processor seconds of the child
    int wall_seconds = 0;      // the child is killed after this long
    int64_t memory_bytes = 0;  // the child's address space
    // The search budget: simulation steps the solver may take before it gives up on a
    // level, and the seconds of searching after which it gives up in any case (set under
    // the limits above, so that a long search ends with an answer rather than a kill).
    int64_t search_frames = 0;
    double search_seconds = 0;
};
ProofLimits default_proof_limits();

// Proves in a child process of this program under the limits. Fails (an Error kind such as
// ProofCrashed) when the child died or was killed: the caller counts that as an attempt.
Result<ProofOutcome> prove_in_child(const ProofRequest& request, const ProofLimits& limits);

// The child's side (`prove`, internal): reads the request on stdin, writes the outcome on
// stdout; exit status 0 when it wrote one.
int run_prove_command();

// In-process, for clears: does `script` win `level_text` (the canonical level)? The frames
// until it was won, none when it does not win. Scripts longer than MAX_REPLAY_FRAMES are
// refused (InvalidReplay) before a frame is played.
Result<std::optional<int64_t>> replay_wins(std::string_view level_text, std::string_view script);

// Difficulty from a proof's figures (README states the formula); and from plays/clears.
int difficulty_from_proof(const ProofFigures&);
int difficulty_from_clear_rate(int64_t plays, int64_t clears);
