/*
 * Maps a tile kind to its embedded PNG bytes through a table indexed by the kind's number. Two
 * compile-time checks hold the table to one row per kind in enum order, which is what lets the
 * lookup index straight into it. The texture loader goes through the same lookup for each kind, so
 * both ways of getting a picture agree.
 */
#include "render/tile_pictures.h"

#include "embedded.h"
#include "level/kind_table.h"

// Each line provides the accessor that the table below names, with _bytes added to the asset's
// name. There are 31 pictures for 36 kinds, since five of them serve two kinds each.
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

namespace {

// Holds a function instead of the bytes, so the table can be built at compile time and the bytes
// are fetched when a picture is asked for.
struct TilePicture {
    TileKind kind;  // the row's own kind, checked against its place below
    std::span<const unsigned char> (*png)();
};

// One row per tile kind, in the order of TileKind.
constexpr auto TILE_PICTURES = std::to_array<TilePicture>({
    {TileKind::air, asset_air_png_bytes},
    {TileKind::grass, asset_grass_png_bytes},
    {TileKind::grass_bottom_left, asset_grass_bottom_left_png_bytes},
    {TileKind::grass_bottom_right, asset_grass_bottom_right_png_bytes},
    {TileKind::grass_top_left, asset_grass_top_left_png_bytes},
    {TileKind::grass_top_right, asset_grass_top_right_png_bytes},
    {TileKind::grass_thorn_top, asset_grass_thorn_top_png_bytes},
    {TileKind::dirt, asset_dirt_png_bytes},
    {TileKind::dirt_bottom_left, asset_dirt_bottom_left_png_bytes},
    {TileKind::dirt_bottom_right, asset_dirt_bottom_right_png_bytes},
    {TileKind::dirt_top_left, asset_dirt_top_left_png_bytes},
    {TileKind::dirt_top_right, asset_dirt_top_right_png_bytes},
    {TileKind::tree, asset_dirt_png_bytes},
    {TileKind::tree_bottom_left, asset_dirt_bottom_left_png_bytes},
    {TileKind::tree_bottom_right, asset_dirt_bottom_right_png_bytes},
    {TileKind::tree_top_left, asset_dirt_top_left_png_bytes},
    {TileKind::tree_top_right, asset_dirt_top_right_png_bytes},
    {TileKind::wood, asset_wood_png_bytes},
    {TileKind::wood_bottom_left, asset_wood_bottom_left_png_bytes},
    {TileKind::wood_bottom_right, asset_wood_bottom_right_png_bytes},
    {TileKind::wood_top_left, asset_wood_top_left_png_bytes},
    {TileKind::wood_top_right, asset_wood_top_right_png_bytes},
    {TileKind::rock, asset_rock_png_bytes},
    {TileKind::rock_bottom_left, asset_rock_bottom_left_png_bytes},
    {TileKind::rock_bottom_right, asset_rock_bottom_right_png_bytes},
    {TileKind::rock_top_left, asset_rock_top_left_png_bytes},
    {TileKind::rock_top_right, asset_rock_top_right_png_bytes},
    {TileKind::rock_spike_top, asset_rock_spike_top_png_bytes},
    {TileKind::nibly_1_left, asset_nibly_1_left_png_bytes},
    {TileKind::nibly_1_right, asset_nibly_1_right_png_bytes},
    {TileKind::nibly_2_left, asset_nibly_2_left_png_bytes},
    {TileKind::nibly_2_right, asset_nibly_2_right_png_bytes},
    {TileKind::nibly_3_left, asset_nibly_3_left_png_bytes},
    {TileKind::nibly_3_right, asset_nibly_3_right_png_bytes},
    {TileKind::usagi, asset_usagi_png_bytes},
    {TileKind::enemy, asset_enemy_png_bytes},
});
// The array takes its length from the rows written, so a forgotten row makes it shorter and fails
// here instead of leaving an empty entry.
static_assert(TILE_PICTURES.size() == TILE_KIND_COUNT, "a row per tile kind");
// The lookup does not compare kinds, so two swapped rows would show the wrong pictures with no
// error at run time. TileKind::dirt, for one, belongs at index 7, after air and the six grass
// kinds.
static_assert(rows_in_kind_order(TILE_PICTURES), "TILE_PICTURES lists the kinds in their order");

}  // namespace

// `kind` must be one of the listed kinds: the index is not checked, and a value cast from a number
// past the end would read outside the table.
std::span<const unsigned char> tile_picture_png(TileKind kind) {
    return TILE_PICTURES[size_t(kind)].png();
}

// The caller owns the textures and has to unload each of them while the window is still open.
std::array<Texture2D, TILE_KIND_COUNT> load_tile_textures() {
    std::array<Texture2D, TILE_KIND_COUNT> textures{};
    for (int i = 0; i < TILE_KIND_COUNT; ++i) {
        const std::span<const unsigned char> png = tile_picture_png(TileKind(i));
        Image picture = LoadImageFromMemory(".png", png.data(), int(png.size()));
        // A picture that does not decode has no size, and raylib then gives a texture with id 0,
        // so the other kinds keep their places in the array.
        textures[size_t(i)] = LoadTextureFromImage(picture);
        // The texture has its own copy by now, so just one decoded picture is in CPU memory at a
        // time.
        UnloadImage(picture);
    }
    return textures;
}
