#include "shell/frame_pictures.h"

void unload_editor_grid(FramePictures& pictures) {
    if (pictures.editor_grid) unload_grid_picture(*pictures.editor_grid);
    pictures.editor_grid.reset();
    pictures.editor_companions.reset();  // the proof and lint end with the editor
}

void unload_frame_pictures(FramePictures& pictures) {
    unload_tile_layer(pictures.tiles);
    unload_editor_grid(pictures);
}
