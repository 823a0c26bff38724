#pragma once
// lint's warnings on the level being edited, kept current without delaying a frame. The
// editor asks after each frame's edits; the answer comes later, tagged with the history's
// version of the level it was made for, so a report about an older level is never shown
// as the current one.
//
// On the desktop the lint runs on a thread of its own: on a 1000 x 1000 grid it takes
// longer than a frame. The browser build has no threads; there the same lint runs in
// slices of bounded work, one a frame, each time the editor asks (lint_check_web.cpp).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "author/level_lint.h"
#include "editor/ops/editor_state.h"

struct LintReport {
    std::optional<uint64_t> version;  // the level's version it was made for; none yet
    std::vector<LintWarning> warnings;
    const char* not_checked = nullptr;  // why there are no warnings to show, if lint failed
};

// The report, when it is about the level as it stands; null while it is about an older one.
const LintReport* current_lint(const LintReport& report, const EditorState& state);

struct LintCheck;  // one per platform
struct LintCheckStop {
    void operator()(LintCheck* check) const;  // waits for a lint under way to end
};
using LintCheckHandle = std::unique_ptr<LintCheck, LintCheckStop>;

// `count_lines` measures dialogue lines as the box lays them out; on the desktop it is
// called from the check's thread, so it must only read what it shares with the frame.
LintCheckHandle start_lint_check(CountDialogueLines count_lines);

// After the frame's edits: asks for the lint of `state`'s level when its version differs
// from the last one asked for. On the desktop, while a lint is under way the question
// waits, so the level is copied at most once per lint; in the browser a new version starts
// the lint over, and each call takes the lint under way one slice further.
void ask_lint(LintCheck& check, const EditorState& state);

// Moves a report finished since the last call into `report`; false when there is none.
bool take_lint(LintCheck& check, LintReport& report);
