#pragma once
// Every tile picture side by side in one texture. Drawing tiles from it needs no texture
// change between them, so a whole grid goes to the renderer in one batch instead of one
// draw call per change of picture.

#include <array>

#include "level/level.h"
#include "raylib.h"

constexpr int TILE_ATLAS_COLUMNS = 6;
constexpr int TILE_ATLAS_ROWS = (TILE_KIND_COUNT + TILE_ATLAS_COLUMNS - 1) / TILE_ATLAS_COLUMNS;

// The tile pictures copied texel for texel into one picture, in the order of TileKind.
// A picture that is not 36 x 36 leaves its place transparent.
Image tile_atlas_image(const std::array<Image, TILE_KIND_COUNT>& tile_pictures);

// The same from textures, read back from the GPU, so it holds whatever they hold.
Texture2D make_tile_atlas(const std::array<Texture2D, TILE_KIND_COUNT>& tile_textures);

// The atlas texels of `kind`'s picture.
inline Rectangle tile_atlas_source(TileKind kind) {
    const int index = int(kind);
    return {float(index % TILE_ATLAS_COLUMNS * TILE_SIZE),
            float(index / TILE_ATLAS_COLUMNS * TILE_SIZE), TILE_SIZE, TILE_SIZE};
}

// Tile pictures are opaque, so blending them changes nothing but costs a read of every
// pixel underneath. Tiles are drawn between these two calls.
void begin_opaque_tiles();
void end_opaque_tiles();
