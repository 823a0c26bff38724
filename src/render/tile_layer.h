#pragma once
// The tiles in view drawn as a few large quads instead of a quad per cell. A texture holds
// the tile pictures of the cells around the view and wraps around: world cell (r, c) sits in
// slot (r mod rows, c mod cols). As the view moves, only the cells coming into view are
// copied in, so a frame usually copies nothing and draws at most four quads per stretch of
// rows of equal length. The renderer fills a few big quads much faster than hundreds of
// small ones, and the picture is the same texel for texel.

#include <cstddef>
#include <span>
#include <vector>

#include "level/cell_rect.h"
#include "level/level.h"
#include "raylib.h"

// What a slot of the texture shows: the picture of `kind`, placed for world cell (row, col).
struct HeldTile {
    size_t row = SIZE_MAX;  // SIZE_MAX: nothing yet
    size_t col = 0;
    TileKind kind = TileKind::air;
};

struct TileLayer {
    Texture2D slots{};  // cols x rows tile pictures
    size_t cols = 0;
    size_t rows = 0;
    std::vector<HeldTile> held;     // row-major, one per slot
    unsigned atlas_id = 0;          // the atlas that the held pictures came from
    Image atlas_picture{};          // that atlas on the CPU, to copy pictures from
    std::vector<CellRect> in_view;  // the last frame's, kept so that frames allocate nothing
};

// Draws the cells of `tiles` that the current camera and render target show, opaque, from
// the tile atlas. A view too large for the layer's texture is drawn tile by tile instead.
// Needs the window; the layer starts empty and grows to the view.
void draw_tile_layer(TileLayer& layer, std::span<const TileRow> tiles, const Texture2D& tile_atlas);
void unload_tile_layer(TileLayer& layer);
