#pragma once
// A tile grid drawn as one quad: a texture with one texel per cell holds each cell's tile
// kind, and a shader picks, for every pixel, the texel of that kind's picture in the tile
// atlas that drawing the tile itself would show. It costs the same at any zoom, where
// drawing tile by tile costs a quad per cell on screen (tens of thousands zoomed out).

#include <vector>

#include "level/level.h"
#include "raylib.h"

struct GridPicture {
    Shader shader{};  // id 0 when the renderer cannot run it: draw tile by tile then
    int atlas_location = -1;
    int grid_size_location = -1;  // the WebGL shader's alone: the sizes of the two textures
    int atlas_size_location = -1;
    // The renderer's largest texture side: a grid with more rows or columns than this has
    // no picture and is drawn tile by tile. Tests set it lower.
    int max_texture_size = 0;
    Texture2D kinds{};              // one texel per cell, the tile kind in the red channel
    std::vector<TileRow> uploaded;  // the grid as `kinds` holds it
};

// Needs the window. The picture starts empty; update_grid_picture fills it.
GridPicture make_grid_picture();
void unload_grid_picture(GridPicture& picture);

inline bool grid_picture_usable(const GridPicture& picture) {
    return picture.shader.id != 0;
}

// Whether a grid of `rows` x `cols` cells fits one texture of the renderer.
bool grid_picture_fits(const GridPicture& picture, size_t rows, size_t cols);

// Brings `kinds` up to date with a rectangular grid: texels of cells painted since the last
// call are rewritten row by row, and a grid of another size is uploaded whole. A grid that
// does not fit leaves the picture empty.
void update_grid_picture(GridPicture& picture, const std::vector<TileRow>& tiles);

// Draws rows [row_begin, row_end) and columns [col_begin, col_end) of the uploaded grid at
// their world positions, under the current camera, from the atlas of tile pictures.
void draw_grid_picture(const GridPicture& picture, const Texture2D& tile_atlas, size_t row_begin,
                       size_t row_end, size_t col_begin, size_t col_end);
