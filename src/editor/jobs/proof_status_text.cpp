/*
 * Turns a proof job into lines of text: a switch on the job's status picks the wording, and the
 * counts and times come from the progress the job holds at that moment. It only reads the job, so
 * the same job gives the same lines each time.
 */
#include "editor/jobs/proof_status_text.h"

#include <cstdio>

#include "sim/frame_rate.h"

namespace {

// Text past 159 characters is cut off, so only short patterns filled with numbers go through here;
// the best line, the reason and the error's name can be of any length and are joined as strings.
std::string format(const char* pattern, auto... values) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

std::string best_line(const ProofJob& job) {
    return "best: " + job.progress.best;
}

}  // namespace

std::vector<std::string> proof_status_lines(const ProofJob& job) {
    const SearchProgress& p = job.progress;
    // %llu needs exactly this type, whatever integer type the count is kept in.
    const auto states = (unsigned long long)p.states;
    switch (job.status) {
        case ProofStatus::idle:
            return {};
        case ProofStatus::searching:
            return {format("F6 searching: %.1f s of %.0f s, %llu states", p.seconds, PROOF_SECONDS,
                           states),
                    best_line(job)};
        case ProofStatus::won:
            return {format("F6: won in %llu frames (%.1f s of play), found in %.1f s",
                           (unsigned long long)job.win_frames,
                           double(job.win_frames) / FRAMES_PER_SECOND, p.seconds),
                    "the way: magenta; health lost: red ring; won: yellow"};
        case ProofStatus::no_win:
            return {job.exhausted
                        ? format("F6: no win: all %llu states it tells apart searched", states)
                        : format("F6: no win found in %.1f s (%llu states)", p.seconds, states),
                    best_line(job)};
        case ProofStatus::impossible:
            return {"F6: impossible", job.impossible_reason};  // the box wraps it to its width
        case ProofStatus::failed:
            return {std::string("F6: error: ") + error_name(job.error)};
    }
    return {};
}
