#pragma once
// The editor as a screen of the game's frame loop: one frame at a time, with no loop of its
// own, so the desktop's loop and the browser's per-frame callback both drive it.

#include "editor/jobs/proof_job.h"
#include "editor/jobs/publish_job.h"
#include "editor/ops/editor_input.h"
#include "editor/ops/editor_state.h"
#include "editor/ops/play_here.h"
#include "editor/screen/author_view_layers.h"
#include "files/error.h"
#include "render/assets.h"
#include "render/grid_picture.h"

// What the shell does after an editor frame.
enum class EditorNext : uint8_t {
    stay,       // the editor stays the screen
    leave,      // Tab: nothing was drawn; the shell plays the saved file in this same frame
    play_here,  // F5: the shell plays the level as it stands and then comes back
};

// What works beside the editor's frames, kept from frame to frame while the editor runs:
// F6's proof and the author's view's lint, each on a thread of its own (in slices in the
// browser), with what they found, and Ctrl+U's publishing with its requests under way.
struct EditorCompanions {
    ProofJob proof;
    AuthorViewLayers lint;
    PublishJob publish;
};

// Lint measures dialogue lines with the game's font, as the box lays them out.
EditorCompanions start_editor_companions(const Assets& assets);

struct EditorScreenResult {
    EditorNext next = EditorNext::stay;
    PlayHereRequest play_here;  // with EditorNext::play_here
};

// One frame between BeginDrawing and EndDrawing. Tab is tested first, before anything is
// drawn, so it is tested before the first frame and after every frame. Otherwise: draw the
// level as it stands, then apply the frame's input, and save if Enter asked for it ("saved"
// or the save's error line on standard error). Fails with OutOfMemory only: a failed save
// leaves the old file whole and the editor going. `picture` is the grid picture kept from
// frame to frame (make_grid_picture); `companions` what works beside the frames.
Result<EditorScreenResult> editor_screen_frame(EditorState& state, EditorCompanions& companions,
                                               const EditorInput& input, const Assets& assets,
                                               GridPicture& picture);
