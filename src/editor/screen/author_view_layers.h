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
};

// Dialogue lines are measured with the game's font, as the box lays them out.
AuthorViewLayers start_author_view_layers(const Assets& assets);

// Before the frame is drawn, for the window's size `window`: takes the lint report that has
// arrived, and keeps in `state` what the boxes' layout and the frame's update read of these
// layers: whether lint's notes are up, where they go for the mouse at `mouse`, and on how
// many pages the key sheet's box holds the sheet.
void lay_out_author_view_layers(EditorState& state, AuthorViewLayers& layers, const Assets& assets,
                                Vec2 mouse, Vec2 window);

// Drawn as lay_out_author_view_layers left them: before the panel, outside any camera mode,
// the spawns, speakers and lint's markers; after the panel lint's notes and the key sheet.
void draw_author_view_under(const EditorState& state, const AuthorViewLayers& layers,
                            const Assets& assets, Vec2 window);
void draw_author_view_over(const EditorState& state, const AuthorViewLayers& layers,
                           const Assets& assets, Vec2 mouse, Vec2 window);

// After the frame's edits: asks for the lint of the level as it now stands while the view
// is on.
void follow_edits_with_lint(AuthorViewLayers& layers, const EditorState& state);
