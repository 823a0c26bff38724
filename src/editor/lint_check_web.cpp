// The browser's lint check. The page has no threads, so the lint runs on the frame, after
// the frame's edits, once per change of the level. A resumable lint, a slice per frame,
// would need a second way through lint's search for this platform alone; instead grids
// past WEB_LINT_MAX_CELLS, where one lint would cost more than a small part of a frame,
// are not linted in the browser, and the view says so.

#include <utility>

#include "editor/edit_history.h"
#include "editor/lint_check.h"

// Lint of an open grid costs about 12 ns a cell of processor time on the desktop (a
// 1000 x 1000 grid of air about 12 ms, more than half a frame); WebAssembly is slower.
// 100,000 cells keeps one lint near a millisecond or two.
constexpr size_t WEB_LINT_MAX_CELLS = 100'000;

struct LintCheck {
    CountDialogueLines count_lines;
    std::optional<uint64_t> asked;
    std::optional<LintReport> done;
};

void LintCheckStop::operator()(LintCheck* check) const {
    delete check;
}

LintCheckHandle start_lint_check(CountDialogueLines count_lines) {
    LintCheckHandle check(new LintCheck{});
    check->count_lines = std::move(count_lines);
    return check;
}

void ask_lint(LintCheck& check, const EditorState& state) {
    const uint64_t version = current_version(state.history);
    if (check.asked == version) return;
    check.asked = version;
    if (grid_height(state) * grid_width(state) > WEB_LINT_MAX_CELLS) {
        check.done = LintReport{version, {}, "too large to lint in the browser"};
        return;
    }
    Result<std::vector<LintWarning>> warnings = lint_level(state.level, check.count_lines);
    check.done = warnings ? LintReport{version, std::move(*warnings), nullptr}
                          : LintReport{version, {}, error_name(warnings.error())};
}

bool take_lint(LintCheck& check, LintReport& report) {
    if (!check.done) return false;
    report = std::move(*check.done);
    check.done.reset();
    return true;
}
