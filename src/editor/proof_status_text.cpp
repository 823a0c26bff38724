/*
 * Turns the state of a proof job into the lines of text that describe it. Each status has its own
 * wording, and an idle job gives no lines. The text is built afresh from the job on every call, so
 * nothing is kept between calls. Only the reason for an impossible level is wrapped; the other
 * lines are returned as they are.
 */
#include "editor/proof_status_text.h"

#include <cstdio>
#include <string_view>

#include "render/word_wrap.h"
#include "sim/frame_rate.h"

namespace {

// Text past 159 characters is cut off, the last byte being the terminator. The values pass as C
// variadic arguments, so each must have exactly the type its specifier names; hence the casts to
// unsigned long long for %llu.
std::string format(const char* pattern, auto... values) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

std::string best_line(const ProofJob& job) {
    return "best: " + job.progress.best;
}

// Lines of at most this many characters keep the box inside a window 640 pixels wide.
constexpr size_t LINE_CHARS = 50;

// `text` over lines of at most LINE_CHARS characters, after `first`.
std::vector<std::string> wrapped(std::string first, std::string_view text) {
    std::vector<std::string> lines{std::move(first)};
    // Every byte measures 1 wide, which makes the wrapping width a count of characters instead of
    // pixels; a character of several UTF-8 bytes counts once per byte.
    const MeasureFn characters = [](std::string_view t) { return Vector2{float(t.size()), 1}; };
    wrap_words(text, LINE_CHARS + 1, 0, 0, characters,
               [&](std::string_view line, float) { lines.emplace_back(line); });
    return lines;
}

}  // namespace

std::vector<std::string> proof_status_lines(const ProofJob& job) {
    const SearchProgress& p = job.progress;
    const auto states = (unsigned long long)p.states;
    switch (job.status) {
        case ProofStatus::idle:
            return {};
        case ProofStatus::searching:
            return {format("F6 searching: %.1f s of %.0f s, %llu states", p.seconds, PROOF_SECONDS,
                           states),
                    best_line(job)};
        case ProofStatus::won:
            // Two different times: the frames divided by the frame rate give how long the winning
            // play lasts, while p.seconds is how long the search took to find it.
            return {format("F6: won in %llu frames (%.1f s of play), found in %.1f s",
                           (unsigned long long)job.win_frames,
                           double(job.win_frames) / FRAMES_PER_SECOND, p.seconds),
                    "the way: magenta; health lost: red ring; won: yellow"};
        case ProofStatus::no_win:
            // An exhausted search ran out of states to try; otherwise the line claims only that no
            // win turned up in the time spent.
            return {job.exhausted
                        ? format("F6: no win: all %llu states it tells apart searched", states)
                        : format("F6: no win found in %.1f s (%llu states)", p.seconds, states),
                    best_line(job)};
        case ProofStatus::impossible:
            return wrapped("F6: impossible", job.impossible_reason);
        case ProofStatus::failed:
            return {std::string("F6: error: ") + error_name(job.error)};
    }
    // Reached only by a value outside the enumeration. With no default in the switch, a compiler
    // can warn when a new status has no case.
    return {};
}
