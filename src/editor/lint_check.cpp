/*
 * Withholds a report whose version, possibly none yet, differs from the history's.
 */
#include "editor/lint_check.h"

#include "editor/edit_history.h"

const LintReport* current_lint(const LintReport& report, const EditorState& state) {
    return report.version == current_version(state.history) ? &report : nullptr;
}
