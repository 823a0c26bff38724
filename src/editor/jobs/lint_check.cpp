/*
 * Gives the report only while its version equals the history's; a report with no version yet never
 * matches.
 */
#include "editor/jobs/lint_check.h"

#include "editor/ops/edit_history.h"

const LintReport* current_lint(const LintReport& report, const EditorState& state) {
    return report.version == current_version(state.history) ? &report : nullptr;
}
