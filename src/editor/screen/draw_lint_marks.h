#pragma once
// lint's warnings in the author's view: a marker on every cell a warning names, and notes
// in the window's bottom-left corner with the warnings about the level as a whole and those
// of the cell under the mouse, on a dark backdrop behind their lines. Only a report about
// the level as it stands is shown; while the next one is being made no marker is drawn and
// the notes, if they were up, say so. A level lint finds nothing in shows no notes at all.

#include <optional>
#include <string>
#include <vector>

#include "editor/jobs/lint_check.h"
#include "editor/ops/author_view_layout.h"
#include "editor/ops/editor_state.h"
#include "raylib.h"
#include "render/assets.h"
#include "sim/vec2.h"

constexpr Color LINT_MARK_COLOUR{255, 150, 0, 255};
constexpr float LINT_NOTES_MARGIN = VIEW_BOX_MARGIN;
constexpr Color LINT_NOTES_BACKING{0, 0, 0, 200};

// The box's lines before wrapping: how far lint has got, the level's own warnings, then
// the warnings of `hovered`. `current` is the report about the level as it stands, or null.
std::vector<std::string> lint_notes(const LintReport* current, std::optional<GridPos> hovered);

// Whether lint has nothing to say about the level as it stands: it found nothing. While
// a report is on its way (`current` is null) it is neither quiet nor not.
bool lint_is_quiet(const LintReport& current);

// One cell's marker, in window pixels: the cell outlined, and a warning triangle in its
// top-left corner.
void draw_lint_marker(const Rectangle& cell);

// Outside any camera mode, over the level; `width` x `height` is the window. The markers
// go under the author's panel, the notes over it. Markers side by side look as if each were
// drawn alone, and cost far fewer quads.
void draw_lint_markers(const EditorState& state, const LintReport& report, float width,
                       float height);
// Where the notes go in their box of the boxes' layout (author_view_layout.h): the backdrop
// behind their lines, empty when nothing shows.
WindowBox lint_notes_box(const EditorState& state, const LintReport& report, const Assets& assets,
                         Vec2 mouse, float width, float height);
// The notes drawn there; returns lint_notes_box.
WindowBox draw_lint_notes(const EditorState& state, const LintReport& report, const Assets& assets,
                          Vec2 mouse, float width, float height);
