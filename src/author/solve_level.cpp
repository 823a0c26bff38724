#include "author/solve_level.h"

#include "author/script_play.h"
#include "shell/play_flow.h"

namespace {

// Reads the start dialogue through: Enter shows a whole line, Enter again dismisses it.
Result<std::vector<ScriptRun>> read_start_dialogue(ShellState& shell) {
    std::vector<ScriptRun> runs;
    uint16_t previous = 0;
    while (shell.play && !shell.play->dialogue.lines.empty() && !shell.play->over) {
        for (const uint16_t held : {key_bit(Key::enter), uint16_t(0)}) {
            FrameSounds sounds;
            const InputFrame input = input_after(previous, held);
            if (Result<void> r = update_play_frame(shell, input, sounds); !r) {
                return std::unexpected(r.error());
            }
            previous = held;
            runs.push_back({1, held});
        }
    }
    return runs;
}

}  // namespace

Result<LevelSolution> solve_level(const ParsedLevel& level, size_t index,
                                  const SearchLimits& limits, const ReportProgress& report) {
    ShellState shell;
    if (Result<void> started = play_level(shell, level, index); !started) {
        return std::unexpected(started.error());
    }
    Result<std::vector<ScriptRun>> script = read_start_dialogue(shell);
    if (!script) return std::unexpected(script.error());
    if (!shell.play) return std::unexpected(Error::Unexpected);

    const std::vector<ScriptRun>& dialogue = *script;
    const ConfirmWin confirm = [&](std::span<const ScriptRun> inputs) {
        std::vector<ScriptRun> whole = dialogue;
        whole.insert(whole.end(), inputs.begin(), inputs.end());
        const Result<bool> won = script_wins(level, index, whole);
        return won && *won;
    };
    Result<SearchOutcome> outcome = search_win(*shell.play, limits, confirm, report);
    if (!outcome) return std::unexpected(outcome.error());

    LevelSolution solution;
    solution.progress = outcome->progress;
    solution.exhausted = outcome->exhausted;
    if (outcome->win) {
        script->insert(script->end(), outcome->win->begin(), outcome->win->end());
        solution.script = std::move(*script);
    }
    return solution;
}

uint64_t script_frames(std::span<const ScriptRun> script) {
    uint64_t frames = 0;
    for (const ScriptRun& run : script)
        frames += run.frames;
    return frames;
}
