/*
 * Takes a level's text through reading, lint, the author's replay, the test for a level that
 * cannot be won and the solver's search, stopping at the first stage that settles it. The lint
 * findings go into the outcome before any stage that can return one, and the reason a replay
 * failed is carried on to stand before the search's own. Either kind of win is played by
 * play_replay before it counts, and both end in set_proven. A level without a win is an outcome
 * with a reason, while an error means that a stage could not do its work.
 */
#include "prove_level.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "author/level_lint.h"
#include "author/measuring_font.h"
#include "author/solve_level.h"
#include "author/unwinnable.h"
#include "game/replay_script.h"
#include "level/read_level.h"
#include "rapidjson/stringbuffer.h"
#include "rapidjson/writer.h"
#include "render/draw_dialogue.h"
#include "replay_play.h"
#include "sim/sim_version.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

Result<std::string> lint_json(const Level& level) {
    // Set before the font is loaded, since raylib would otherwise log the loading on stdout.
    SetTraceLogLevel(LOG_NONE);
    static const Font font = load_measuring_font();  // kept to the end of the process
    const Result<std::vector<LintWarning>> warnings =
        lint_level(level, [](std::string_view text) { return dialogue_line_count(text, font); });
    if (!warnings) return std::unexpected(warnings.error());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
    json.StartArray();
    for (const LintWarning& w : *warnings) {
        json.StartObject();
        json.Key("row");
        // A warning tied to no cell gets null for both row and col, so the objects all have the
        // same three keys.
        w.cell ? json.Uint(w.cell->row) : json.Null();
        json.Key("col");
        w.cell ? json.Uint(w.cell->col) : json.Null();
        json.Key("reason");
        json.String(w.reason.data(), rapidjson::SizeType(w.reason.size()));
        json.EndObject();
    }
    json.EndArray();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// The script, when it is one the service plays: readable, and no longer than a replay may be.
std::optional<std::vector<ScriptRun>> playable_script(std::string_view text, std::string& why) {
    auto script = parse_replay_script(text);
    if (!script) {
        why = "the replay could not be read (line " + std::to_string(script.error().line) + ": " +
              script.error().message + ")";
        return std::nullopt;
    }
    // The limit itself still passes: a script of 216000 frames is played, one of 216001 is
    // refused.
    if (int64_t(script_frames(*script)) > MAX_REPLAY_FRAMES) {
        why = "the replay is longer than " + std::to_string(MAX_REPLAY_FRAMES) + " frames";
        return std::nullopt;
    }
    return std::move(*script);
}

// The difficulty is computed from the figures, so callers fill in the seconds and any searched
// frames before this call.
void set_proven(ProofOutcome& outcome, const ReplayPlay& play) {
    outcome.status = ProofStatus::Proven;
    outcome.reason.clear();
    outcome.figures.route_frames = play.won_at;
    outcome.figures.health_lost = play.health_lost;
    outcome.difficulty = difficulty_from_proof(outcome.figures);
}

// The solver's search, ended at `budget.frames` simulation steps or `budget.seconds`.
Result<LevelSolution> search_within(const Level& level, const SearchBudget& budget) {
    SearchLimits limits;
    limits.seconds = budget.seconds;
    // A budget of zero or less becomes one frame. Without the max, -1 cast to uint64_t would be a
    // limit of about 18 quintillion frames.
    limits.frames = uint64_t(std::max<int64_t>(budget.frames, 1));
    return solve_level(level, 0, limits, {});
}

// 40000000 as "40,000,000".
std::string frames_text(int64_t frames) {
    const std::string digits = std::to_string(frames);
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 40000000 gets one with 6
        // left and one with 3 left. The test for '-' keeps -123456 from becoming "-,123,456".
        if (i > 0 && digits[i - 1] != '-' && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

}  // namespace

Result<ProofOutcome> prove_level(const ProofRequest& request, const SearchBudget& budget) {
    // Counts reading, lint and replay too, but takes nothing off the search, which still gets the
    // whole of budget.seconds.
    const Clock::time_point began = Clock::now();
    Result<ParsedLevel> level = read_level(request.level_text);
    if (!level) return std::unexpected(level.error());
    ProofOutcome outcome;
    outcome.sim_version = sim_version;
    Result<std::string> lint = lint_json(*level);
    if (!lint) return std::unexpected(lint.error());
    outcome.lint_json = std::move(*lint);

    std::string replay_failed;  // why the author's replay did not prove the level
    // An unreadable, overlong or losing replay does not end the proof: it leaves its reason and
    // the later stages run.
    if (request.replay_script) {
        if (const auto script = playable_script(*request.replay_script, replay_failed)) {
            const Result<ReplayPlay> play = play_replay(*level, *script);
            if (!play) return std::unexpected(play.error());
            if (play->won) {
                outcome.by_authors_replay = true;
                outcome.replay_script = *request.replay_script;
                outcome.figures.seconds = seconds_since(began);
                set_proven(outcome, *play);
                return outcome;
            }
            replay_failed = "the replay does not win the level";
        }
    }

    // A level lint is certain can never be won needs no search.
    const Result<std::optional<std::string>> unwinnable = unwinnable_reason(*level);
    if (!unwinnable) return std::unexpected(unwinnable.error());
    if (*unwinnable) {
        outcome.status = ProofStatus::Impossible;
        // The outer Result and the inner optional are both unwrapped here. A failed replay's
        // reason is not added on this path.
        outcome.reason = **unwinnable;
        outcome.figures.seconds = seconds_since(began);
        return outcome;
    }

    const Result<LevelSolution> solution = search_within(*level, budget);
    if (!solution) return std::unexpected(solution.error());
    outcome.figures.frames_searched = int64_t(solution->progress.frames);
    outcome.figures.seconds = seconds_since(began);
    if (!solution->script) {
        // The search tells states apart only coarsely: having searched every one it tells
        // apart does not prove that no win exists, so the level stays unproven.
        const int64_t searched = outcome.figures.frames_searched;
        // Tested first, as a search can run out of states before its budget. Otherwise the frame
        // count tells which limit ended it: with 40,000,000 frames and 45 seconds allowed,
        // stopping at 12,000,000 is reported as 45 seconds.
        if (solution->exhausted) {
            outcome.reason = "no win found: the search tried every state it tells apart";
        } else if (searched >= budget.frames) {
            outcome.reason =
                "no win found within " + frames_text(budget.frames) + " frames of search";
        } else {
            outcome.reason =
                "no win found within " + std::to_string(int(budget.seconds)) + " seconds of search";
        }
        if (!replay_failed.empty()) outcome.reason = replay_failed + "; " + outcome.reason;
        return outcome;
    }
    // Played as an author's replay is, so route_frames and health_lost are measured the same way
    // for both.
    const Result<ReplayPlay> play = play_replay(*level, *solution->script);
    if (!play) return std::unexpected(play.error());
    if (!play->won) return std::unexpected(Error::Unexpected);  // the solver checks each win
    // The fixed text takes 108 bytes and a 64-bit number at most 20, so both fit with the closing
    // zero.
    char header[160];
    std::snprintf(header, sizeof header,
                  "# Wins the level in %lld frames from its first frame, start dialogue "
                  "included.\n# Found by the service's solver.\n",
                  (long long)script_frames(*solution->script));
    outcome.replay_script = header + format_replay_script(*solution->script);
    set_proven(outcome, *play);
    return outcome;
}
