// tovekin-tool lint LEVEL...: warns about mistakes in levels that the reader accepts, one
// line per warning with the cell and a short reason.

#include <cstdio>
#include <string>

#include "author/level_lint.h"
#include "author/measuring_font.h"
#include "commands.h"
#include "level_report.h"
#include "render/draw_dialogue.h"

// A level that cannot be read or linted does not stop the others, but it makes the exit status 1,
// just as a warning does.
int run_lint(ToolArgs args) {
    if (args.empty()) return wrong_arguments("lint");
    SetTraceLogLevel(LOG_ERROR);
    static const Font font = load_measuring_font();  // kept to the end of the process
    const CountDialogueLines count_lines = [](std::string_view text) {
        // The font is static, so the lambda can use it without capturing it.
        return dialogue_line_count(text, font);
    };
    bool clean = true;
    for (const std::string_view arg : args) {
        const auto level = read_level_arg(arg);
        if (!level) {
            std::fprintf(stderr, "%s\n", level.error().c_str());
            clean = false;
            continue;
        }
        const Result<std::vector<LintWarning>> warnings = lint_level(*level, count_lines);
        // A failed lint is not the same as an empty warning list: it goes to stderr as an error,
        // and the level is not reported as clean.
        if (!warnings) {
            std::fprintf(stderr, "%.*s: error: %s\n", int(arg.size()), arg.data(),
                         error_name(warnings.error()));
            clean = false;
            continue;
        }
        for (const LintWarning& w : *warnings) {
            if (w.cell) {
                // Arguments are string views, which need not end in a null character, so their
                // length is passed along.
                std::printf("%.*s: row %u, col %u: %s\n", int(arg.size()), arg.data(),
                            unsigned(w.cell->row), unsigned(w.cell->col), w.reason.c_str());
            } else {
                std::printf("%.*s: %s\n", int(arg.size()), arg.data(), w.reason.c_str());
            }
        }
        if (warnings->empty()) std::printf("%.*s: clean\n", int(arg.size()), arg.data());
        clean = clean && warnings->empty();
    }
    // A failed flush means that warnings may be lost, so it overrides a clean result.
    if (std::fflush(stdout) != 0) return 1;
    return clean ? 0 : 1;
}
