#pragma once
// The editor as a screen of the game's frame loop: one frame at a time, with no loop of its
// own, so the desktop's loop and the browser's per-frame callback both drive it.

#include "editor/author_view_layers.h"
#include "editor/editor_input.h"
#include "editor/editor_state.h"
#include "files/error.h"
#include "render/assets.h"
#include "render/grid_picture.h"

// What the shell does after an editor frame.
enum class EditorNext : uint8_t {
    stay,   // the editor stays the screen
    leave,  // Tab: nothing was drawn; the shell plays the saved file in this same frame
};

// One frame between BeginDrawing and EndDrawing. Tab is tested first, before anything is
// drawn, so it is tested before the first frame and after every frame. Otherwise: draw the
// level as it stands, then apply the frame's input, and save if Enter asked for it ("saved"
// or the save's error line on standard error). Fails with OutOfMemory only: a failed save
// leaves the old file whole and the editor going. `picture` is the grid picture kept from
// frame to frame (make_grid_picture), `layers` the author's view's lint and its report
// (start_author_view_layers).
Result<EditorNext> editor_screen_frame(EditorState& state, const EditorInput& input,
                                       const Assets& assets, GridPicture& picture,
                                       AuthorViewLayers& layers);
