/*
 * Pairs each tile kind with the bytes of a PNG built into the program, and can turn the whole set
 * into textures. The switch is the one place where the pairing is made: the texture loader walks
 * the kind numbers and asks it for each, so both agree on a kind's picture. The lookup decodes
 * nothing and needs no window; the loader decodes and uploads.
 */
#include "render/tile_pictures.h"

#include "embedded.h"

// The name given here plus _bytes() is the function the switch calls, so a new picture needs its
// line here before a case can return it.
EMBEDDED_ASSET(asset_air_png)
EMBEDDED_ASSET(asset_grass_png)
EMBEDDED_ASSET(asset_grass_bottom_left_png)
EMBEDDED_ASSET(asset_grass_bottom_right_png)
EMBEDDED_ASSET(asset_grass_top_left_png)
EMBEDDED_ASSET(asset_grass_top_right_png)
EMBEDDED_ASSET(asset_grass_thorn_top_png)
EMBEDDED_ASSET(asset_dirt_png)
EMBEDDED_ASSET(asset_dirt_bottom_left_png)
EMBEDDED_ASSET(asset_dirt_bottom_right_png)
EMBEDDED_ASSET(asset_dirt_top_left_png)
EMBEDDED_ASSET(asset_dirt_top_right_png)
EMBEDDED_ASSET(asset_wood_png)
EMBEDDED_ASSET(asset_wood_bottom_left_png)
EMBEDDED_ASSET(asset_wood_bottom_right_png)
EMBEDDED_ASSET(asset_wood_top_left_png)
EMBEDDED_ASSET(asset_wood_top_right_png)
EMBEDDED_ASSET(asset_rock_png)
EMBEDDED_ASSET(asset_rock_bottom_left_png)
EMBEDDED_ASSET(asset_rock_bottom_right_png)
EMBEDDED_ASSET(asset_rock_top_left_png)
EMBEDDED_ASSET(asset_rock_top_right_png)
EMBEDDED_ASSET(asset_rock_spike_top_png)
EMBEDDED_ASSET(asset_nibly_1_left_png)
EMBEDDED_ASSET(asset_nibly_1_right_png)
EMBEDDED_ASSET(asset_nibly_2_left_png)
EMBEDDED_ASSET(asset_nibly_2_right_png)
EMBEDDED_ASSET(asset_nibly_3_left_png)
EMBEDDED_ASSET(asset_nibly_3_right_png)
EMBEDDED_ASSET(asset_usagi_png)
EMBEDDED_ASSET(asset_enemy_png)

std::span<const unsigned char> tile_picture_png(TileKind kind) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a kind added without a picture.
    switch (kind) {
        case TileKind::air:
            return asset_air_png_bytes();
        case TileKind::grass:
            return asset_grass_png_bytes();
        case TileKind::grass_bottom_left:
            return asset_grass_bottom_left_png_bytes();
        case TileKind::grass_bottom_right:
            return asset_grass_bottom_right_png_bytes();
        case TileKind::grass_top_left:
            return asset_grass_top_left_png_bytes();
        case TileKind::grass_top_right:
            return asset_grass_top_right_png_bytes();
        case TileKind::grass_thorn_top:
            return asset_grass_thorn_top_png_bytes();
        // The tree labels share the return of the dirt kind with the same suffix: tree_top_left
        // yields the very bytes of dirt_top_left. A new dirt picture therefore changes the tree as
        // well.
        case TileKind::dirt:
        case TileKind::tree:
            return asset_dirt_png_bytes();
        case TileKind::dirt_bottom_left:
        case TileKind::tree_bottom_left:
            return asset_dirt_bottom_left_png_bytes();
        case TileKind::dirt_bottom_right:
        case TileKind::tree_bottom_right:
            return asset_dirt_bottom_right_png_bytes();
        case TileKind::dirt_top_left:
        case TileKind::tree_top_left:
            return asset_dirt_top_left_png_bytes();
        case TileKind::dirt_top_right:
        case TileKind::tree_top_right:
            return asset_dirt_top_right_png_bytes();
        case TileKind::wood:
            return asset_wood_png_bytes();
        case TileKind::wood_bottom_left:
            return asset_wood_bottom_left_png_bytes();
        case TileKind::wood_bottom_right:
            return asset_wood_bottom_right_png_bytes();
        case TileKind::wood_top_left:
            return asset_wood_top_left_png_bytes();
        case TileKind::wood_top_right:
            return asset_wood_top_right_png_bytes();
        case TileKind::rock:
            return asset_rock_png_bytes();
        case TileKind::rock_bottom_left:
            return asset_rock_bottom_left_png_bytes();
        case TileKind::rock_bottom_right:
            return asset_rock_bottom_right_png_bytes();
        case TileKind::rock_top_left:
            return asset_rock_top_left_png_bytes();
        case TileKind::rock_top_right:
            return asset_rock_top_right_png_bytes();
        case TileKind::rock_spike_top:
            return asset_rock_spike_top_png_bytes();
        case TileKind::nibly_1_left:
            return asset_nibly_1_left_png_bytes();
        case TileKind::nibly_1_right:
            return asset_nibly_1_right_png_bytes();
        case TileKind::nibly_2_left:
            return asset_nibly_2_left_png_bytes();
        case TileKind::nibly_2_right:
            return asset_nibly_2_right_png_bytes();
        case TileKind::nibly_3_left:
            return asset_nibly_3_left_png_bytes();
        case TileKind::nibly_3_right:
            return asset_nibly_3_right_png_bytes();
        case TileKind::usagi:
            return asset_usagi_png_bytes();
        case TileKind::enemy:
            return asset_enemy_png_bytes();
    }
    // Reached by a value that no case names, such as a number cast to TileKind; without it the
    // function would end with no return value, which is undefined behaviour.
    return asset_air_png_bytes();
}

// The caller owns the textures and has to unload each one. Kinds that share a picture still get a
// texture each, so no id is unloaded twice.
std::array<Texture2D, TILE_KIND_COUNT> load_tile_textures() {
    std::array<Texture2D, TILE_KIND_COUNT> textures{};
    for (int i = 0; i < TILE_KIND_COUNT; ++i) {
        // The cast needs the kinds to be numbered from 0 without gaps, the same numbers that index
        // the array.
        const std::span<const unsigned char> png = tile_picture_png(TileKind(i));
        Image picture = LoadImageFromMemory(".png", png.data(), int(png.size()));
        textures[size_t(i)] = LoadTextureFromImage(picture);
        // The upload has read the pixels by now, so the decoded copy in main memory can go; kept,
        // one would leak per kind.
        UnloadImage(picture);
    }
    return textures;
}
