#pragma once
// The proof (F6) over the editor: the route of a win found, inside the editor's camera as
// `tovekin-tool map --route` draws it, and the proof's state in words in a box at the
// window's bottom-left corner. Shown while a proof is, whether the author's view is on or
// not: F6 asked for it.

#include "editor/jobs/proof_job.h"
#include "editor/ops/window_box.h"
#include "raylib.h"
#include "render/assets.h"
#include "sim/vec2.h"

constexpr Color PROOF_PANEL_COLOUR{0, 0, 0, 255};

// Inside the editor's 2D camera, after the level.
void draw_proof_route(const ProofJob& job);

// In window pixels, outside any camera, in `box` of the boxes' layout (author_view_layout.h):
// the lines wrapped to its width, as many as it holds, on a backdrop as large as they are in
// its bottom-right corner.
// Returns proof_status_box: where the words go, empty when nothing shows.
WindowBox proof_status_box(const ProofJob& job, const Assets& assets, const WindowBox& box);
WindowBox draw_proof_status_in(const ProofJob& job, const Assets& assets, const WindowBox& box);
// The same with the proof's box the only box in the window: its bottom-right corner.
void draw_proof_status(const ProofJob& job, const Assets& assets, Vec2 window_size);
