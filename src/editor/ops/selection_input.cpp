/*
 * Turns a frame's left button and keys into selection changes and recorded edits. What a press
 * does is chosen in its first frame and kept in the selection's drag until the button comes up.
 * The key commands run one after another, each on the level and selection the previous one left.
 * The two halves meet in that drag state: dropping the selection spends a drag that the button
 * code would otherwise carry on.
 */
#include "editor/ops/selection_input.h"

#include "editor/ops/edit_history.h"
#include "editor/ops/editor_keys.h"
#include "editor/ops/piece_text.h"
#include "editor/ops/recorded_edits.h"

namespace {

// The anchor is set only in the first frame, so a press with no cell under the mouse deselects,
// and moving onto the grid later in that drag marks nothing. When the mouse leaves the cells
// during a drag, the corner stays at the last one reached.
void mark_selection(Selection& selection, std::optional<GridPos> cursor, bool starting) {
    if (starting) {
        selection.active = cursor.has_value();
        if (cursor) selection.anchor = *cursor;
    }
    if (cursor && selection.active) selection.corner = *cursor;
}

void paste(EditorState& state, const EditorInput& input, GridPos at) {
    if (input.clipboard.empty()) {
        if (state.copied) paste_recorded(state, *state.copied, at);
        return;
    }
    if (const Result<Piece> piece = read_piece(input.clipboard)) paste_recorded(state, *piece, at);
}

}  // namespace

void left_button_frame(EditorState& state, const EditorInput& input,
                       std::optional<GridPos> cursor) {
    Selection& selection = state.selection;
    if (!input.left_button) {
        end_stroke(state.history);
        selection.drag = ButtonDrag::none;
        return;
    }
    // Release resets the drag to none, so none with the button down means a new press. Ctrl counts
    // only in this frame for the choice: letting it go does not end a selection drag, and pressing
    // it while painting only pauses the paint.
    const bool starting = selection.drag == ButtonDrag::none;
    if (starting) selection.drag = control_held(input) ? ButtonDrag::select : ButtonDrag::paint;
    switch (selection.drag) {
        case ButtonDrag::paint:
            if (cursor && !control_held(input)) paint_recorded(state, *cursor);
            break;
        case ButtonDrag::select:
            mark_selection(selection, cursor, starting);
            break;
        default:
            break;
    }
}

std::optional<std::string> selection_commands(EditorState& state, const EditorInput& input,
                                              std::optional<GridPos> cursor) {
    std::optional<std::string> clipboard_text;
    const bool ctrl = control_held(input);
    const std::optional<CellRect> selected = selected_cells(state);
    if (ctrl && selected && (is_pressed(input, COPY_KEY) || is_pressed(input, CUT_KEY))) {
        // The piece is taken before a cut clears the cells, and the editor's own copy is kept for
        // a paste that finds no clipboard text.
        state.copied = piece_of(state.level, *selected);
        clipboard_text = piece_text(*state.copied);
        if (is_pressed(input, CUT_KEY)) clear_cells_recorded(state, *selected);
    }
    if (pastes_clipboard(input) && cursor) paste(state, input, *cursor);
    // A paste selects what it pasted: the keys below act on the selection as it is now.
    if (is_pressed(input, CLEAR_KEY)) {
        if (const std::optional<CellRect> cells = selected_cells(state)) {
            clear_cells_recorded(state, *cells);
        }
    }
    if (ctrl && is_pressed(input, FILL_KEY)) {
        if (const std::optional<CellRect> cells = selected_cells(state)) {
            fill_cells_recorded(state, *cells);
        } else if (cursor) {
            flood_fill_recorded(state, *cursor);
        }
    }
    if (is_pressed(input, DROP_SELECTION_KEY)) {
        state.selection.active = false;
        // Not none: the button is still down, and the next frame would take it for a new press and
        // start painting or marking.
        if (state.selection.drag == ButtonDrag::select) state.selection.drag = ButtonDrag::spent;
    }
    return clipboard_text;
}
