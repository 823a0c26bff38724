#pragma once
// The editor driven headless by the tests: whole frames from an input record, Ctrl+Z and
// Ctrl+Y, the history undone or redone to its end, and the bytes a level saves as, which
// is how the tests compare levels.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "editor/ops/edit_history.h"
#include "editor/ops/editor_frame.h"
#include "editor/ops/editor_input.h"
#include "editor/ops/editor_state.h"
#include "editor_input_builder.h"
#include "level/write_level.h"

// The window point at the centre of `cell` under the starting view (zoom 1, target 0).
inline Vec2 over(GridPos cell) {
    return {EDITOR_VIEW_CENTER + cell.col * 36.0f + 18, EDITOR_VIEW_CENTER + cell.row * 36.0f + 18};
}

// One editor frame, which must not fail.
inline void run_frame(EditorState& state, const EditorInput& in) {
    ASSERT_TRUE(update_editor(state, in).has_value());
}

inline std::string saved_bytes(const Level& level) {
    return level_document(level);
}
inline std::string saved_bytes(const EditorState& state) {
    return level_document(state.level);
}

// Ctrl+`key`, in frames otherwise like `frame`, for as long as `more` says the history has
// a step for it; the number of frames.
inline size_t ctrl_key_while(EditorState& state, EditorKey key, bool (*more)(const EditHistory&),
                             const EditorInput& frame) {
    size_t count = 0;
    while (more(state.history)) {
        run_frame(state, with_ctrl_pressed(frame, key));
        if (testing::Test::HasFatalFailure()) break;
        ++count;
    }
    return count;
}

// The whole history undone, or redone; the number of steps.
inline size_t undo_all(EditorState& state, const EditorInput& frame = {}) {
    return ctrl_key_while(state, EditorKey::z, can_undo, frame);
}
inline size_t redo_all(EditorState& state, const EditorInput& frame = {}) {
    return ctrl_key_while(state, EditorKey::y, can_redo, frame);
}
