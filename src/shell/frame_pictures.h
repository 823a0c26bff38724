#pragma once
// The pictures the screens keep from frame to frame on the GPU, owned by the loop that runs
// the frames, and what works beside the editor's frames (F6's proof, lint).

#include <optional>

#include "editor/screen/editor_screen.h"
#include "render/grid_picture.h"
#include "render/tile_layer.h"

struct FramePictures {
    TileLayer tiles;                         // the play screen's tiles around the view
    std::optional<GridPicture> editor_grid;  // made in the editor's first frame
    // Beside it, not pictures: F6's proof and the author's view's lint, each on a thread of
    // its own, with what they found; stopped when the editor is left.
    std::optional<EditorCompanions> editor_companions;
};

void unload_editor_grid(FramePictures& pictures);
void unload_frame_pictures(FramePictures& pictures);
