#pragma once
// The pictures the screens keep from frame to frame on the GPU, owned by the loop that runs
// the frames.

#include <optional>

#include "render/grid_picture.h"
#include "render/tile_layer.h"

struct FramePictures {
    TileLayer tiles;                         // the play screen's tiles around the view
    std::optional<GridPicture> editor_grid;  // made in the editor's first frame
};

void unload_editor_grid(FramePictures& pictures);
void unload_frame_pictures(FramePictures& pictures);
