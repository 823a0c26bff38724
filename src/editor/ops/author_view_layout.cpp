/*
 * Places the boxes of the author's view in the window and tells what lies under the mouse.
 * shown_boxes reads from the editor's state which boxes are wanted, and layout_author_view works
 * from the edges inwards: the left column from the top down, the right column from its foot up,
 * then lint's notes, and the key sheet in the room left over. The order matters, since each box is
 * bounded by those placed before it. The palette's drawing positions and its mouse test share the
 * same pitch and padding and have to change together.
 */
#include "editor/ops/author_view_layout.h"

#include <algorithm>

#include "editor/ops/editor_state.h"

namespace {

constexpr float M = VIEW_BOX_MARGIN;
constexpr float REFERENCE_WINDOW = 864;
constexpr float PALETTE_PITCH = (READOUT_WIDTH - 2 * PALETTE_PADDING) / PALETTE_COLUMNS;
// Rounded up, so a last row that is only partly filled still gets its height: 41 kinds in 10
// columns take 5 rows.
constexpr int PALETTE_ROWS = (TILE_KIND_COUNT + PALETTE_COLUMNS - 1) / PALETTE_COLUMNS;
constexpr float PALETTE_HEIGHT =
    2 * PALETTE_PADDING + PALETTE_ROWS * PALETTE_PITCH + PALETTE_NAME_HEIGHT;

// A box from its edges, never of negative size.
WindowBox between(float left, float top, float right, float bottom) {
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace

float panel_scale(Vec2 window) {
    // Grows with the window's shorter side but never goes below 1: 1728 gives 2, while 600 still
    // gives 1.
    return std::max(1.0f, std::min(window.x, window.y) / REFERENCE_WINDOW);
}

AuthorViewLayout layout_author_view(Vec2 window, const AuthorViewBoxes& shown) {
    AuthorViewLayout layout;
    const float w = window.x, h = window.y;
    // The left column: the readout, the palette under it, lint's notes at its foot.
    const bool left_column = shown.readout || shown.palette || shown.lint || shown.publish;
    // Moves down past each box that is shown, so a hidden box leaves no gap and the next one takes
    // its place.
    float column_bottom = M;  // where the room under the left column starts
    if (shown.readout) {
        layout.readout = between(M, M, std::min(M + READOUT_WIDTH, w - M), M + READOUT_HEIGHT);
        column_bottom = layout.readout.bottom() + M;
    }
    if (shown.palette) {
        layout.palette = between(M, column_bottom, std::min(M + READOUT_WIDTH, w - M),
                                 column_bottom + PALETTE_HEIGHT);
        column_bottom = layout.palette.bottom() + M;
    }
    if (shown.publish) {
        layout.publish = between(M, column_bottom, std::min(M + READOUT_WIDTH, w - M),
                                 column_bottom + PUBLISH_BOX_HEIGHT);
        column_bottom = layout.publish.bottom() + M;
    }
    // Uses the column's full width even where a narrow window has cut the boxes themselves.
    const float middle_left = left_column ? M + READOUT_WIDTH + M : M;

    // The right column: the panel along the edge, the proof's box at its foot.
    const bool right_column = shown.panel || shown.proof;
    // The right column gets only what the left one leaves, down to no width at all, so the two do
    // not overlap.
    const float room = std::max(0.0f, w - M - middle_left);
    const float column_width = shown.panel ? std::min(PANEL_WIDEST * panel_scale(window), room)
                                           : std::min(PROOF_BOX_WIDTH, room);
    const float column_left = w - M - column_width;
    const float middle_right = right_column ? column_left - M : w - M;
    float column_foot = h - M;  // the bottom of the right column's room above the proof
    if (shown.proof) {
        // In a short window the top stops at the margin and the box loses height instead of
        // leaving the window.
        layout.proof = between(column_left, std::max(M, h - M - PROOF_BOX_HEIGHT), w - M, h - M);
        column_foot = layout.proof.y - M;
    }

    // lint's notes at the bottom-left, under the left column and left of the right one.
    if (shown.lint) {
        const float right = std::min(M + LINT_NOTES_WIDEST, middle_right);
        // The notes keep to the window's foot but give way to the left column; when that reaches
        // too far down they shrink, at last to no height.
        const float top = std::max(column_bottom, h - M - LINT_NOTES_HEIGHT);
        layout.lint = between(M, top, right, h - M);
    }
    // The notes may be wider than the left column. Only when they reach into the middle does the
    // key sheet have to end above them.
    const float middle_bottom =
        shown.lint && layout.lint.right() > middle_left ? layout.lint.y - M : h - M;

    // The key sheet between the columns, or in the right column when that is too narrow.
    const bool sheet_in_column =
        shown.key_sheet && right_column && middle_right - middle_left < KEY_SHEET_NARROWEST;
    if (shown.panel) {
        float bottom = column_foot;
        if (sheet_in_column) {
            // The panel leaves the sheet about half of the column, but keeps its shortest height
            // first. With a margin of 10 and the foot at 810 the panel ends at 410 and the sheet
            // runs from 420 to 810, if the shortest height is at most 400.
            bottom = std::min(column_foot, M + std::max(PANEL_SHORTEST, (column_foot - M) / 2));
        }
        layout.panel = between(column_left, M, w - M, bottom);
    }
    if (sheet_in_column) {
        const float top = shown.panel ? layout.panel.bottom() + M : M;
        layout.key_sheet = between(column_left, top, w - M, column_foot);
    } else if (shown.key_sheet) {
        layout.key_sheet = between(middle_left, M, middle_right, middle_bottom);
    }
    return layout;
}

// Lint's notes and the key sheet need the author's view as well as their own setting; the panel,
// the proof and the publish box appear without it. Sheet page 0 means closed.
AuthorViewBoxes shown_boxes(const EditorState& state) {
    AuthorViewBoxes shown;
    shown.readout = state.author_view;
    shown.palette = state.author_view;
    shown.lint = state.author_view && state.lint_notes_shown;
    shown.key_sheet = state.author_view && state.key_sheet_page > 0;
    shown.panel = state.panel.open;
    shown.proof = state.proof_box_shown;
    shown.publish = state.publish_box_shown;
    return shown;
}

AuthorViewLayout author_view_layout(const EditorState& state, Vec2 window) {
    return layout_author_view(window, shown_boxes(state));
}

WindowBox palette_cell(const WindowBox& palette, size_t index) {
    // Kinds fill the palette row by row in the order of TileKind: with 10 columns, index 13 is row
    // 1, column 3.
    const size_t row = index / PALETTE_COLUMNS, col = index % PALETTE_COLUMNS;
    return {palette.x + PALETTE_PADDING + float(col) * PALETTE_PITCH,
            palette.y + PALETTE_PADDING + float(row) * PALETTE_PITCH, PALETTE_PITCH, PALETTE_PITCH};
}

std::optional<TileKind> palette_brush_at(const WindowBox& palette, Vec2 mouse) {
    if (!palette.contains(mouse)) return std::nullopt;
    const float col = (mouse.x - palette.x - PALETTE_PADDING) / PALETTE_PITCH;
    const float row = (mouse.y - palette.y - PALETTE_PADDING) / PALETTE_PITCH;
    // Has to come before the casts: a negative fraction would be cut to 0 and pick a cell from the
    // padding, and a column past the last would count as the first of the next row. Points below
    // the cells give too large an index and are caught after it.
    if (col < 0 || row < 0 || col >= PALETTE_COLUMNS) return std::nullopt;
    const size_t index = size_t(row) * PALETTE_COLUMNS + size_t(col);
    if (index >= size_t(TILE_KIND_COUNT)) return std::nullopt;
    return TileKind(index);
}

bool over_view_box(const EditorState& state, const AuthorViewLayout& layout, Vec2 mouse) {
    // Notes and proof count only where their words were drawn, so the empty rest of their boxes
    // does not cover the level.
    const bool on_notes = !layout.lint.empty() && state.lint_notes_drawn.contains(mouse);
    const bool on_proof = !layout.proof.empty() && state.proof_words_drawn.contains(mouse);
    return layout.readout.contains(mouse) || layout.palette.contains(mouse) ||
           layout.publish.contains(mouse) || layout.key_sheet.contains(mouse) || on_notes ||
           on_proof;
}
