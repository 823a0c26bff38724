#include "editor/ops/editor_frame.h"

#include <new>
#include <optional>

#include "editor/ops/author_view_layout.h"
#include "editor/ops/editor_camera.h"
#include "editor/ops/editor_keys.h"
#include "editor/ops/properties_panel.h"
#include "editor/ops/recorded_edits.h"
#include "editor/ops/selection_input.h"

namespace {

// Shift with a key: reshape the grid and place things, all at the frame's cursor. With Ctrl
// held the letter and digit keys are Ctrl's alone.
void shifted_commands(EditorState& state, const EditorInput& input, GridPos cursor) {
    if (is_pressed(input, DUPLICATE_COLUMN_KEY)) {
        line_op_recorded(state, LineOp::duplicate_column, cursor.col);
    }
    if (is_pressed(input, DELETE_COLUMN_KEY)) {
        line_op_recorded(state, LineOp::delete_column, cursor.col);
    }
    if (is_pressed(input, DUPLICATE_ROW_KEY)) {
        line_op_recorded(state, LineOp::duplicate_row, cursor.row);
    }
    if (is_pressed(input, DELETE_ROW_KEY)) line_op_recorded(state, LineOp::delete_row, cursor.row);
    if (control_held(input)) return;
    for (const EnemyKey& binding : ENEMY_KEYS) {
        if (is_pressed(input, binding.key)) add_enemy_recorded(state, cursor, binding.kind);
    }
    if (is_pressed(input, MOVE_START_KEY)) move_start_recorded(state, cursor);
    if (is_pressed(input, ADD_FINISH_KEY)) add_finish_cell_recorded(state, cursor);
    if (is_pressed(input, ADD_CARROT_KEY)) add_carrot_recorded(state, cursor);
}

// Without shift: the arrows scroll while held and the brush keys choose the brush (not
// while Ctrl is held).
void plain_commands(EditorState& state, const EditorInput& input) {
    if (is_held(input, SCROLL_UP_KEY)) scroll_view(state.camera, ScrollDirection::up);
    if (is_held(input, SCROLL_LEFT_KEY)) scroll_view(state.camera, ScrollDirection::left);
    if (is_held(input, SCROLL_DOWN_KEY)) scroll_view(state.camera, ScrollDirection::down);
    if (is_held(input, SCROLL_RIGHT_KEY)) scroll_view(state.camera, ScrollDirection::right);
    if (control_held(input)) return;
    for (const BrushKey& binding : BRUSH_KEYS) {
        if (is_pressed(input, binding.key)) state.brush = binding.brush;
    }
}

// Ctrl+Z undoes; Ctrl+Y and Ctrl+Shift+Z redo.
void history_commands(EditorState& state, const EditorInput& input) {
    if (!control_held(input)) return;
    const bool redo = is_pressed(input, UNDO_KEY) && shift_held(input);
    bool moved = false;
    if (is_pressed(input, UNDO_KEY) && !redo) moved |= undo_edit(state.history, state.level);
    if (redo || is_pressed(input, REDO_KEY)) moved |= redo_edit(state.history, state.level);
    if (moved) state.change_mark_frames = CHANGE_MARK_FRAMES;
}

// F3 shows the key sheet with the rest of the author's view, turns its pages and hides it
// after the last.
void turn_key_sheet_page(EditorState& state) {
    if (!state.author_view) state.key_sheet_page = 0;
    state.author_view = true;
    state.key_sheet_page =
        state.key_sheet_page >= state.key_sheet_pages ? 0 : state.key_sheet_page + 1;
}

// The wheel zooms about the mouse; the middle button held drags the view.
void view_mouse_commands(EditorState& state, const EditorInput& input) {
    if (input.middle_button) drag_view(state.camera, input.mouse_moved);
    if (input.wheel > 0) zoom_about(state.camera, input.mouse, true);
    if (input.wheel < 0) zoom_about(state.camera, input.mouse, false);
}

// F5 plays the level from its start; Shift+F5 from the cursor cell of the end of the frame,
// and not at all past the cells a GridPos can number. The stroke ends here, so painting
// after coming back is a step of its own.
std::optional<PlayHereRequest> play_here_request(EditorState& state, const EditorInput& input) {
    if (!is_pressed(input, PLAY_HERE_KEY)) return std::nullopt;
    PlayHereRequest request;
    if (shift_held(input)) {
        request.start = cursor_cell(state, input.mouse);
        if (!request.start) return std::nullopt;
    }
    end_stroke(state.history);
    return request;
}

// The left button on the boxes over the level is theirs: a press on the palette chooses the
// brush under the mouse, and neither a press nor a drag over a box paints or marks the
// cells it hides. The cursor the left button may use.
std::optional<GridPos> boxes_take_left_button(EditorState& state, const EditorInput& input,
                                              std::optional<GridPos> cursor) {
    if (!input.left_button) return cursor;
    const AuthorViewLayout layout = author_view_layout(state, input.window_size);
    if (!over_view_box(state, layout, input.mouse)) return cursor;
    if (state.selection.drag == ButtonDrag::none) {
        if (const std::optional<TileKind> brush = palette_brush_at(layout.palette, input.mouse)) {
            state.brush = *brush;
        }
        state.selection.drag = ButtonDrag::spent;  // nothing more until the button comes up
    }
    return std::nullopt;
}

// The properties panel has the keyboard and the left button: no brush, no placement, no
// painting. Undo and redo, the wheel and the middle button, and Enter's save (except on
// the panel's "add" rows) stay.
EditorFrameResult properties_frame(EditorState& state, const EditorInput& input) {
    const PanelFrameResult panel = update_properties_panel(state, input);
    history_commands(state, input);
    view_mouse_commands(state, input);
    EditorFrameResult result;
    result.save = is_pressed(input, SAVE_KEY) && !panel.took_enter;
    result.play_here = play_here_request(state, input);
    return result;
}

}  // namespace

Result<EditorFrameResult> update_editor(EditorState& state, const EditorInput& input) try {
    if (state.change_mark_frames > 0) --state.change_mark_frames;
    if (state.save_note_frames > 0) --state.save_note_frames;
    if (is_pressed(input, AUTHOR_VIEW_KEY)) state.author_view = !state.author_view;
    if (is_pressed(input, KEY_SHEET_KEY)) turn_key_sheet_page(state);
    if (is_pressed(input, PROPERTIES_PANEL_KEY)) toggle_properties_panel(state);
    if (state.panel.open) return properties_frame(state, input);
    // Past the cells a GridPos can number there is no cursor, and nothing to do at it.
    const std::optional<GridPos> cursor = cursor_cell(state, input.mouse);
    left_button_frame(state, input, boxes_take_left_button(state, input, cursor));
    // The right button takes the brush from the cell under the mouse.
    if (input.right_pressed && cursor) state.brush = state.level.tiles[cursor->row][cursor->col];
    if (shift_held(input)) {
        if (cursor) shifted_commands(state, input, *cursor);
    } else {
        plain_commands(state, input);
    }
    EditorFrameResult result;
    result.clipboard_text = selection_commands(state, input, cursor);
    // After every edit that used the frame's cursor: an undo can change the grid's size.
    history_commands(state, input);
    if (is_pressed(input, ZOOM_OUT_KEY)) halve_zoom(state.camera);
    if (is_pressed(input, ZOOM_IN_KEY)) double_zoom(state.camera);
    view_mouse_commands(state, input);
    // The view and the grid may have changed since the cursor was taken.
    if (is_pressed(input, REMOVE_ENTRIES_KEY)) {
        if (const std::optional<GridPos> now = cursor_cell(state, input.mouse)) {
            remove_entries_recorded(state, *now);
        }
    }
    result.save = is_pressed(input, SAVE_KEY);
    result.play_here = play_here_request(state, input);
    return result;
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}
