#include "editor/editor_frame.h"

#include <new>
#include <optional>

#include "editor/editor_camera.h"
#include "editor/editor_keys.h"
#include "editor/grid_ops.h"
#include "editor/placement.h"

namespace {

// Shift with a key: reshape the grid and place things, all at the frame's cursor.
void shifted_commands(EditorState& state, const EditorInput& input, GridPos cursor) {
    if (is_pressed(input, EditorKey::right)) duplicate_column(state, cursor.col);
    if (is_pressed(input, EditorKey::left)) delete_column(state, cursor.col);
    if (is_pressed(input, EditorKey::down)) duplicate_row(state, cursor.row);
    if (is_pressed(input, EditorKey::up)) delete_row(state, cursor.row);
    for (const EnemyKey& binding : ENEMY_KEYS) {
        if (is_pressed(input, binding.key)) add_enemy(state, cursor, binding.kind);
    }
    if (is_pressed(input, EditorKey::b)) move_start(state, cursor);
    if (is_pressed(input, EditorKey::z)) add_finish_cell(state, cursor);
    if (is_pressed(input, EditorKey::c)) add_carrot(state, cursor);
}

// Without shift: the arrows scroll while held and the brush keys choose the brush.
void plain_commands(EditorState& state, const EditorInput& input) {
    if (is_held(input, EditorKey::up)) scroll_view(state.camera, ScrollDirection::up);
    if (is_held(input, EditorKey::left)) scroll_view(state.camera, ScrollDirection::left);
    if (is_held(input, EditorKey::down)) scroll_view(state.camera, ScrollDirection::down);
    if (is_held(input, EditorKey::right)) scroll_view(state.camera, ScrollDirection::right);
    for (const BrushKey& binding : BRUSH_KEYS) {
        if (is_pressed(input, binding.key)) state.brush = binding.brush;
    }
}

}  // namespace

Result<EditorFrameResult> update_editor(EditorState& state, const EditorInput& input) try {
    // Past the cells a GridPos can number there is no cursor, and nothing to do at it.
    const std::optional<GridPos> cursor = cursor_cell(state, input.mouse);
    if (input.left_button && cursor) paint_cell(state, *cursor);
    if (shift_held(input)) {
        if (cursor) shifted_commands(state, input, *cursor);
    } else {
        plain_commands(state, input);
    }
    if (is_pressed(input, EditorKey::minus)) halve_zoom(state.camera);
    if (is_pressed(input, EditorKey::equal)) double_zoom(state.camera);
    // The view and the grid may have changed since the cursor was taken.
    if (is_pressed(input, EditorKey::backspace)) {
        if (const std::optional<GridPos> now = cursor_cell(state, input.mouse)) {
            remove_entries_at(state, *now);
        }
    }
    return EditorFrameResult{.save = is_pressed(input, EditorKey::enter)};
} catch (const std::bad_alloc&) {
    return std::unexpected(Error::OutOfMemory);
}
