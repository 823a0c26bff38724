#pragma once
// The pictures the screens keep from frame to frame on the GPU, owned by the loop that runs
// the frames.

#include <optional>

#include "editor/author_view_layers.h"
#include "render/grid_picture.h"
#include "render/tile_layer.h"

struct FramePictures {
    TileLayer tiles;                         // the play screen's tiles around the view
    std::optional<GridPicture> editor_grid;  // made in the editor's first frame
    // Beside it, not a picture: the author's view's lint, on its thread, and its report.
    std::optional<AuthorViewLayers> author_layers;
};

void unload_editor_grid(FramePictures& pictures);
void unload_frame_pictures(FramePictures& pictures);
