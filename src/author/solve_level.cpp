/*
 * Finds a script that wins a level. begin_solving puts the level in play, reads its start dialogue
 * through and begins the win search from the state after it; solve_slice carries the search on and
 * can be called again until it gives a solution. The search starts past the dialogue, so the
 * recorded dialogue keys go in front of its inputs, both when a win is checked and when it is
 * handed out.
 */
#include "author/solve_level.h"

#include "author/script_play.h"
#include "game/play_flow.h"

namespace {

// Reads the start dialogue through: Enter shows a whole line, Enter again dismisses it.
Result<std::vector<ScriptRun>> read_start_dialogue(GameState& game) {
    std::vector<ScriptRun> runs;
    uint16_t previous = 0;
    while (game.play && !game.play->dialogue.lines.empty() && !game.play->over) {
        // The frame without keys lets the next Enter count as a new press. Both frames are
        // recorded in each round, so three rounds give six runs of one frame.
        for (const uint16_t held : {key_bit(Key::enter), uint16_t(0)}) {
            FrameSounds sounds;
            const InputFrame input = input_after(previous, held);
            if (Result<void> r = update_play_frame(game, input, sounds); !r) {
                return std::unexpected(r.error());
            }
            previous = held;
            runs.push_back({1, held});
        }
    }
    return runs;
}

}  // namespace

struct LevelSolver {
    size_t index = 0;
    // Past its start dialogue. Its level is the one every win is played again on, and the
    // search refers to it.
    GameState game;
    std::vector<ScriptRun> dialogue;  // the keys that read the start dialogue through
    WinSearchState search;
};

void LevelSolverRelease::operator()(LevelSolver* solver) const {
    // This stands below the definition of LevelSolver because delete needs the complete type to
    // destroy its members.
    delete solver;
}

Result<LevelSolverState> begin_solving(ParsedLevel level, size_t index,
                                       const SearchLimits& limits) {
    // The solver is filled in at its lasting place on the heap, because the search refers to the
    // game inside it.
    LevelSolverState solver(new LevelSolver);
    solver->index = index;
    if (Result<void> started = play_level(solver->game, std::move(level), index); !started) {
        return std::unexpected(started.error());
    }
    Result<std::vector<ScriptRun>> dialogue = read_start_dialogue(solver->game);
    if (!dialogue) return std::unexpected(dialogue.error());
    // Reading the dialogue can end play, and then there is no state to search from.
    if (!solver->game.play || !solver->game.level) return std::unexpected(Error::Unexpected);
    solver->dialogue = std::move(*dialogue);
    solver->search = begin_win_search(*solver->game.play, limits);
    return solver;
}

Result<std::optional<LevelSolution>> solve_slice(LevelSolver& solver, const ReportProgress& report,
                                                 SearchClock::time_point slice_end) {
    const ConfirmWin confirm = [&](std::span<const ScriptRun> inputs) {
        std::vector<ScriptRun> whole = solver.dialogue;
        whole.insert(whole.end(), inputs.begin(), inputs.end());
        const Result<bool> won = script_wins(*solver.game.level, solver.index, whole);
        // A replay that fails with an error counts as no win.
        return won && *won;
    };
    Result<std::optional<SearchOutcome>> outcome =
        search_win_slice(*solver.search, confirm, report, slice_end);
    if (!outcome) return std::unexpected(outcome.error());
    // An empty outcome means the search has not ended within this slice; the solver keeps its
    // state for the next call.
    if (!*outcome) return std::nullopt;

    LevelSolution solution;
    solution.progress = (*outcome)->progress;
    solution.exhausted = (*outcome)->exhausted;
    // Without a win the script stays unset, and exhausted carries the search's own word on how it
    // ended.
    if ((*outcome)->win) {
        std::vector<ScriptRun> script = solver.dialogue;
        script.insert(script.end(), (*outcome)->win->begin(), (*outcome)->win->end());
        solution.script = std::move(script);
    }
    return solution;
}

Result<LevelSolution> solve_level(const ParsedLevel& level, size_t index,
                                  const SearchLimits& limits, const ReportProgress& report) {
    // begin_solving takes the level by value, so the solver works on a copy and the caller's level
    // is left alone.
    Result<LevelSolverState> solver = begin_solving(level, index, limits);
    if (!solver) return std::unexpected(solver.error());
    Result<std::optional<LevelSolution>> solution =
        solve_slice(**solver, report, SearchClock::time_point::max());
    if (!solution) return std::unexpected(solution.error());
    // Dereferenced without a test: a slice lasting until time_point::max() does not run out, so a
    // solution is taken to be there.
    return std::move(**solution);
}
