/*
 * Builds one atlas from single tile pictures, held in memory or read back from textures, and turns
 * blending off and on around drawing with it. Places come from tile_atlas_source, so drawing code
 * that asks the same function finds each picture where it was put.
 */
#include "render/tile_atlas.h"

#include <cstring>

#include "rlgl.h"

Image tile_atlas_image(const std::array<Image, TILE_KIND_COUNT>& tile_pictures) {
    Image atlas = GenImageColor(TILE_ATLAS_COLUMNS * TILE_SIZE, TILE_ATLAS_ROWS * TILE_SIZE, BLANK);
    auto* atlas_texels = static_cast<unsigned char*>(atlas.data);
    for (int kind = 0; kind < TILE_KIND_COUNT; ++kind) {
        const Image& picture = tile_pictures[size_t(kind)];
        if (picture.data == nullptr || picture.width != TILE_SIZE || picture.height != TILE_SIZE) {
            continue;
        }
        // ImageFormat converts in place, so it works on a copy and the caller's picture keeps its
        // format.
        Image tile = ImageCopy(picture);
        ImageFormat(&tile, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
        const Rectangle at = tile_atlas_source(TileKind(kind));
        for (int y = 0; y < TILE_SIZE; ++y) {
            const size_t row = size_t(at.y) + size_t(y);
            // Offsets count texels of four bytes: index 7 starts at x 36, y 36, so its first row
            // lands at texel 36 * 216 + 36 = 7812.
            std::memcpy(atlas_texels + (row * size_t(atlas.width) + size_t(at.x)) * 4,
                        static_cast<unsigned char*>(tile.data) + size_t(y) * TILE_SIZE * 4,
                        TILE_SIZE * 4);
        }
        UnloadImage(tile);
    }
    return atlas;
}

Texture2D make_tile_atlas(const std::array<Texture2D, TILE_KIND_COUNT>& tile_textures) {
    std::array<Image, TILE_KIND_COUNT> pictures{};
    for (size_t kind = 0; kind < pictures.size(); ++kind)
        pictures[kind] = LoadImageFromTexture(tile_textures[kind]);
    Image atlas = tile_atlas_image(pictures);
    for (Image& picture : pictures)
        UnloadImage(picture);
    Texture2D texture = LoadTextureFromImage(atlas);
    UnloadImage(atlas);
    return texture;
}

void begin_opaque_tiles() {
    rlDrawRenderBatchActive();  // what came before is still drawn with blending
    rlDisableColorBlend();
}

void end_opaque_tiles() {
    // Queued tiles must be drawn before blending returns, since the blend state counts when the
    // batch is drawn.
    rlDrawRenderBatchActive();
    rlEnableColorBlend();
}
