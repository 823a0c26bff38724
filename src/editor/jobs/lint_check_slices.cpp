// The browser's lint check. The page has no threads, so the lint goes on for a slice of each
// frame, after the frame's edits, from where the last slice left it; an edit starts it over
// on the new level. The slices read the editor's level in place: it cannot change between
// them without its version changing too.

#include <utility>

#include "editor/jobs/lint_check.h"
#include "editor/ops/edit_history.h"

// Lint's search costs about 12 ns a cell on the desktop and more in WebAssembly: a slice
// of 50,000 cells added 1 to 2.5 ms to a frame in headless Chromium (docs/performance.md),
// and a 1000 x 1000 grid of air is linted in about 20 frames.
constexpr size_t WEB_LINT_SLICE_CELLS = 50'000;

struct LintCheck {
    CountDialogueLines count_lines;
    std::optional<uint64_t> asked;     // the version under way or last linted
    std::optional<LintSearch> search;  // under way, for `asked`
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

namespace {

// One slice of the lint of `state`'s level; a report once it has ended.
Result<std::optional<std::vector<LintWarning>>> slice(LintCheck& check, const EditorState& state) {
    const Result<bool> ended = advance_lint(*check.search, state.level, WEB_LINT_SLICE_CELLS);
    if (!ended) return std::unexpected(ended.error());
    if (!*ended) return std::nullopt;
    Result<std::vector<LintWarning>> warnings =
        finish_lint(state.level, *check.search, check.count_lines);
    if (!warnings) return std::unexpected(warnings.error());
    return std::move(*warnings);
}

}  // namespace

void ask_lint(LintCheck& check, const EditorState& state) {
    const uint64_t version = current_version(state.history);
    if (check.asked != version) {
        check.asked = version;
        check.search.reset();  // about an older level
        Result<LintSearch> search = begin_lint(state.level);
        if (!search) {
            check.done = LintReport{version, {}, error_name(search.error())};
            return;
        }
        check.search = std::move(*search);
    }
    if (!check.search) return;
    Result<std::optional<std::vector<LintWarning>>> sliced = slice(check, state);
    if (sliced && !*sliced) return;
    check.search.reset();
    check.done = sliced ? LintReport{version, std::move(**sliced), nullptr}
                        : LintReport{version, {}, error_name(sliced.error())};
}

bool take_lint(LintCheck& check, LintReport& report) {
    if (!check.done) return false;
    report = std::move(*check.done);
    check.done.reset();
    return true;
}
