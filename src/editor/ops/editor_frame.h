#pragma once
// Everything one editor frame does after drawing, from the frame's input.

#include <optional>
#include <string>

#include "editor/ops/editor_input.h"
#include "editor/ops/editor_keys.h"
#include "editor/ops/editor_state.h"
#include "editor/ops/play_here.h"
#include "files/error.h"

struct EditorFrameResult {
    bool save = false;  // Enter was pressed: save now, at the end of the frame
    // A copy or cut: the piece's text for the window code to put on the system clipboard.
    std::optional<std::string> clipboard_text;
    // F5 was pressed: play the level as this frame left it, once the frame is over.
    std::optional<PlayHereRequest> play_here;
};

// Paints or marks the selection, reshapes the grid, places things, copies, cuts, pastes,
// clears and fills, undoes and redoes, zooms, and removes things, in that order; then asks
// to save and to play here.
// Fails only with OutOfMemory, when the grid or a list cannot grow.
Result<EditorFrameResult> update_editor(EditorState& state, const EditorInput& input);

// Tab leaves the editor. It is tested before the first frame and after every frame.
inline bool leaves_editor(const EditorInput& input) {
    return is_pressed(input, LEAVE_KEY);
}
