#pragma once
// The author's view beyond its panel, in layers round it: under the panel the timed
// spawns, the speakers and lint's markers; over everything lint's notes and the key sheet.
// Lint's check and its last report live here, beside the editor's state, for as long as
// the editor runs.

#include "editor/jobs/lint_check.h"
#include "editor/ops/editor_state.h"
#include "render/assets.h"
#include "sim/vec2.h"

struct AuthorViewLayers {
    LintCheckHandle lint;
    LintReport report;  // the newest that arrived, maybe about an older level
    // How many pages the key sheet takes in a box of this size: laying the sheet out
    // measures all its text, so it is done again only when its box's size changes.
    Vec2 key_sheet_box = {};
    int key_sheet_pages = 1;
};

// Dialogue lines are measured with the game's font, as the box lays them out.
AuthorViewLayers start_author_view_layers(const Assets& assets);

// Before the panel, outside any camera mode. Takes the lint report that has arrived, and
// keeps in `state` whether lint's notes are up and how many pages the key sheet's box holds
// it on.
void draw_author_view_under(EditorState& state, AuthorViewLayers& layers, const Assets& assets);
// After the panel; keeps in `state` where lint's notes were drawn.
void draw_author_view_over(EditorState& state, const AuthorViewLayers& layers, const Assets& assets,
                           Vec2 mouse);

// After the frame's edits: asks for the lint of the level as it now stands while the view
// is on.
void follow_edits_with_lint(AuthorViewLayers& layers, const EditorState& state);
