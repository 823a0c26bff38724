/*
 * Steps a proof through its statuses, one call to update_proof a frame. A start either ends at
 * once, with a reason or an error, or leaves a runner that is polled until it gives an outcome.
 * The runner is held only while the status is searching.
 */
#include "editor/jobs/proof_job.h"

#include <utility>

#include "author/unwinnable.h"
#include "editor/ops/editor_keys.h"

namespace {

void start_proof(ProofJob& job, const EditorState& state) {
    clear_proof(job);
    // Recorded before any early return, so a later edit also clears a failed or impossible result.
    job.level_version = current_version(state.history);
    Result<std::optional<std::string>> unwinnable = unwinnable_reason(state.level);
    if (!unwinnable) {
        job.status = ProofStatus::failed;
        job.error = unwinnable.error();
        return;
    }
    if (*unwinnable) {
        job.status = ProofStatus::impossible;
        job.impossible_reason = std::move(**unwinnable);
        return;
    }
    Result<ProofRunnerState> runner = start_proof_runner(state.level, PROOF_SECONDS);
    if (!runner) {
        job.status = ProofStatus::failed;
        job.error = runner.error();
        return;
    }
    job.runner = std::move(*runner);
    job.status = ProofStatus::searching;
}

void take_outcome(ProofJob& job, Result<ProofOutcome> outcome) {
    job.runner.reset();
    if (!outcome) {
        job.status = ProofStatus::failed;
        job.error = outcome.error();
        return;
    }
    job.progress = outcome->solution.progress;
    job.exhausted = outcome->solution.exhausted;
    // A win needs both the script and its traced route; anything else that ended without an error
    // counts as no win.
    if (outcome->route && outcome->solution.script) {
        job.status = ProofStatus::won;
        job.win_frames = script_frames(*outcome->solution.script);
        job.route = std::move(outcome->route);
    } else {
        job.status = ProofStatus::no_win;
    }
}

}  // namespace

// The level version and the error keep their old values; an idle job is not compared for edits,
// and the error goes with the failed status only.
void clear_proof(ProofJob& job) {
    job.runner.reset();  // stops the search and waits for it to end
    job.status = ProofStatus::idle;
    job.progress = {};
    job.route.reset();
    job.win_frames = 0;
    job.exhausted = false;
    job.impossible_reason.clear();
}

void update_proof(ProofJob& job, const EditorState& state, const EditorInput& input) {
    const bool toggled = is_pressed(input, PROOF_KEY);
    const bool edited = current_version(state.history) != job.level_version;
    // An edit matters only while something is shown. With a win found at version 7, an edit to
    // version 8 clears it, and the next F6 searches version 8. F6 in the same frame as that edit
    // only clears.
    if (proof_shown(job) && (toggled || edited)) {
        clear_proof(job);
    } else if (toggled) {
        start_proof(job, state);
    }
    // A start may already have ended as failed or impossible, and then there is no runner to poll.
    if (job.status != ProofStatus::searching) return;
    // An empty answer means the search goes on, with only the progress updated.
    std::optional<Result<ProofOutcome>> outcome = poll_proof_runner(*job.runner, job.progress);
    if (outcome) take_outcome(job, std::move(*outcome));
}
