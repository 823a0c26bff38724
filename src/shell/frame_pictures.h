#pragma once
// The pictures the screens keep from frame to frame on the GPU, owned by the loop that runs
// the frames, and the editor's proof (F6), whose search runs beside the frames.

#include <optional>

#include "editor/proof_job.h"
#include "render/grid_picture.h"
#include "render/tile_layer.h"

struct FramePictures {
    TileLayer tiles;                         // the play screen's tiles around the view
    std::optional<GridPicture> editor_grid;  // made in the editor's first frame
    ProofJob editor_proof;                   // stopped when the editor is left
};

void unload_editor_grid(FramePictures& pictures);
void unload_frame_pictures(FramePictures& pictures);
