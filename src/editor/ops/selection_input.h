#pragma once
// The frame's left button and selection keys: painting or marking the selection, and Ctrl+C,
// Ctrl+X, Ctrl+V, Ctrl+F, Delete and Escape.

#include <optional>
#include <string>

#include "editor/ops/editor_input.h"
#include "editor/ops/editor_state.h"

// Every frame, the button up or down (see ButtonDrag): a press without Ctrl paints the cell
// under the mouse with the brush in each frame, one stroke until the button comes up; a press
// with Ctrl marks the cells from where it went down to the mouse.
void left_button_frame(EditorState& state, const EditorInput& input, std::optional<GridPos> cursor);

// The selection's keys, in this order: copy, cut, paste at the cursor (the clipboard's piece,
// or the editor's last copy when the clipboard has no text; a text that is no piece pastes
// nothing), clear, fill (the flood fill at the cursor without a selection), drop. Returns the
// text of a piece copied or cut, for the system clipboard.
std::optional<std::string> selection_commands(EditorState& state, const EditorInput& input,
                                              std::optional<GridPos> cursor);
