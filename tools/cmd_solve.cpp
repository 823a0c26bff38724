// tovekin-tool solve LEVEL [--seconds N] [-o SCRIPT]: searches, with no hints, for a key
// script that wins the level from its first frame, start dialogue included, and writes it
// in the replay format. Every win is played again from the first frame through the same
// code as `replay --expect won` before it is reported.

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "author/solve_level.h"
#include "commands.h"
#include "files/save_file.h"
#include "number_arg.h"
#include "platform/terminal_lines.h"
#include "script_file.h"

namespace {

// Taken from the search's own limits, so the tool's default follows them.
constexpr double DEFAULT_SECONDS = SearchLimits{}.seconds;
constexpr double QUIET_REPORT_SECONDS = 5;  // between progress lines when not on a terminal

struct SolveOptions {
    std::string_view level;
    double seconds = DEFAULT_SECONDS;
    std::optional<std::string_view> out;
};

// A repeated --seconds replaces the earlier value, but a second -o fails its test and is refused
// as an unknown option, as is either option without a value.
std::optional<SolveOptions> parse_options(ToolArgs args) {
    SolveOptions options;
    bool have_level = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--seconds" && i + 1 < args.size()) {
            const std::optional<double> seconds = parse_double_arg(args[++i]);
            // A search needs some time to run in, so zero is refused along with negative values.
            if (!seconds || *seconds <= 0) return std::nullopt;
            options.seconds = *seconds;
        } else if (arg == "-o" && i + 1 < args.size() && !options.out) {
            options.out = args[++i];
        } else if (arg.starts_with("-") || have_level) {
            return std::nullopt;
        } else {
            options.level = arg;
            have_level = true;
        }
    }
    if (!have_level) return std::nullopt;
    return options;
}

std::string frames_per_second(const SearchProgress& p) {
    // 3,000,000 frames in 2 seconds print as 1.50M. Before time has passed the rate is 0, which
    // avoids dividing by zero.
    const double rate = p.seconds > 0 ? double(p.frames) / p.seconds : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%.2fM", rate / 1e6);
    return text;
}

// A live line on a terminal, a line every few seconds otherwise.
struct ProgressLine {
    bool terminal = stderr_rewrites_lines();
    // Search time of the latest report. Starting from 0, a quiet run prints nothing before 5 s; if
    // its first line comes at 5.2 s, the next waits until at least 10.2 s.
    double last_line = 0;
    // True while an unfinished line stands on the terminal.
    bool live = false;

    void show(const SearchProgress& p) {
        if (!terminal && p.seconds - last_line < QUIET_REPORT_SECONDS) return;
        last_line = p.seconds;
        // On a terminal the cursor goes back to the start and the line is erased first, so a
        // shorter text leaves no remains of a longer one. With no newline, the next call can
        // overwrite it.
        std::fprintf(stderr, "%ssolve: %.1f s, %llu states, %s frames/s, best: %s%s",
                     terminal ? "\r\033[K" : "", p.seconds, (unsigned long long)p.states,
                     frames_per_second(p).c_str(), p.best.c_str(), terminal ? "" : "\n");
        live = terminal;
    }
    // Must run before anything else is printed to stderr, or that text would continue the live
    // line. Calling it again does nothing.
    void end() {
        if (live) std::fputs("\r\033[K", stderr);
        live = false;
    }
};

}  // namespace

int run_solve(ToolArgs args) {
    const std::optional<SolveOptions> options = parse_options(args);
    if (!options) return wrong_arguments("solve");

    const Result<LevelArg> level = read_level_for_play(options->level);
    if (!level) return fail(level.error());
    ProgressLine line;
    const Result<LevelSolution> outcome =
        solve_level(level->level, level->index, {options->seconds},
                    [&](const SearchProgress& p) { line.show(p); });
    line.end();
    if (!outcome) return fail(outcome.error());

    const SearchProgress& p = outcome->progress;
    // Finding no win is not an error of the search: it returns its progress without a script. The
    // exhausted flag tells a search that ran out of states from one that stopped earlier.
    if (!outcome->script) {
        std::fprintf(stderr,
                     "solve: no win found in %.1f s (%llu states, %llu frames, %s frames/s%s)\n"
                     "solve: best: %s\n",
                     p.seconds, (unsigned long long)p.states, (unsigned long long)p.frames,
                     frames_per_second(p).c_str(),
                     outcome->exhausted ? ", every state it tells apart searched" : "",
                     p.best.c_str());
        return 1;
    }
    const std::vector<ScriptRun>& script = *outcome->script;
    const uint64_t frames = script_frames(script);
    // The text stays below 160 characters even with a 20-digit frame count.
    char header[160];
    std::snprintf(header, sizeof header,
                  "# Wins the level in %llu frames from its first frame, start dialogue "
                  "included.\n# Found by tovekin-tool solve.\n",
                  (unsigned long long)frames);
    const std::string text = header + format_replay_script(script);
    if (options->out) {
        // The script is written before the win is announced, so a failed write ends with an error
        // and no success line.
        if (Result<void> saved = save_file(std::string(*options->out), text); !saved) {
            return fail(saved.error());
        }
    } else if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
               std::fflush(stdout) != 0) {
        return 1;
    }
    // Goes to stderr, so standard output holds nothing but the script and can be redirected to a
    // file. The first count is the script's length, the later one the frames the search went
    // through.
    std::fprintf(
        stderr,
        "solve: won in %llu frames; searched %.1f s (%llu states, %llu frames, %s frames/s)\n",
        (unsigned long long)frames, p.seconds, (unsigned long long)p.states,
        (unsigned long long)p.frames, frames_per_second(p).c_str());
    return 0;
}
