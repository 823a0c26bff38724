/*
 * Turns embedded PNG, OGG and font bytes into the textures, sounds and font of an Assets, in two
 * halves: decoding, which leaves pictures in CPU memory, and uploading, which hands them to the
 * renderer. Decoding is cut into numbered steps, which lets a caller spread it out, while
 * load_assets runs it all at once. One table drives both halves, so a decoded sprite finds its
 * field by its place in the list. The ending's photograph and the sounds can also be loaded on
 * their own, after upload_assets has run.
 */
#include <array>
#include <iterator>
#include <utility>

#include "embedded.h"
#include "render/assets.h"
#include "render/ending_photo.h"
#include "render/tile_atlas.h"
#include "render/tile_pictures.h"

EMBEDDED_ASSET(asset_carrot_png)
EMBEDDED_ASSET(asset_Ubuntu_400Regular_ttf)
EMBEDDED_ASSET(asset_talk_ogg)
EMBEDDED_ASSET(asset_crawler_png)
EMBEDDED_ASSET(asset_armored_crawler_png)
EMBEDDED_ASSET(asset_jumper_png)
EMBEDDED_ASSET(asset_armored_jumper_png)
EMBEDDED_ASSET(asset_flyer_png)
EMBEDDED_ASSET(asset_armored_flyer_png)
EMBEDDED_ASSET(asset_turret_base_png)
EMBEDDED_ASSET(asset_turret_gun_png)
EMBEDDED_ASSET(asset_boss_body_png)
EMBEDDED_ASSET(asset_boss_panel_a_png)
EMBEDDED_ASSET(asset_boss_panel_b_png)
EMBEDDED_ASSET(asset_nibly_png)
EMBEDDED_ASSET(asset_jump_ogg)
EMBEDDED_ASSET(asset_kitty_png)
EMBEDDED_ASSET(asset_kitty_claw_png)
EMBEDDED_ASSET(asset_bullet_png)
EMBEDDED_ASSET(asset_rocket_png)
EMBEDDED_ASSET(asset_thanks_layer_png)

namespace {

using Bytes = std::span<const unsigned char>;

// Every picture but the tiles and the ending's photograph, with the field it is loaded into,
// in the order of the fields.
struct Sprite {
    // A pointer to member, so that the upload can fill this field in whichever Assets it is given.
    Texture2D Assets::*field;
    Bytes (*png)();
};
// A row's place here is also its place in DecodedAssets::sprites: decoding appends in this order
// and uploading reads back by the same index. A row added here adds one step to the decoding.
constexpr Sprite SPRITES[] = {
    {&Assets::carrot_sprite, asset_carrot_png_bytes},
    {&Assets::crawler_sprite, asset_crawler_png_bytes},
    {&Assets::armored_crawler_sprite, asset_armored_crawler_png_bytes},
    {&Assets::jumper_sprite, asset_jumper_png_bytes},
    {&Assets::armored_jumper_sprite, asset_armored_jumper_png_bytes},
    {&Assets::flyer_sprite, asset_flyer_png_bytes},
    {&Assets::armored_flyer_sprite, asset_armored_flyer_png_bytes},
    {&Assets::turret_base_sprite, asset_turret_base_png_bytes},
    {&Assets::turret_gun_sprite, asset_turret_gun_png_bytes},
    {&Assets::boss_body_sprite, asset_boss_body_png_bytes},
    {&Assets::boss_panel_a_sprite, asset_boss_panel_a_png_bytes},
    {&Assets::boss_panel_b_sprite, asset_boss_panel_b_png_bytes},
    {&Assets::nibly_sprite, asset_nibly_png_bytes},
    {&Assets::kitty_sprite, asset_kitty_png_bytes},
    {&Assets::kitty_claw_sprite, asset_kitty_claw_png_bytes},
    {&Assets::bullet_sprite, asset_bullet_png_bytes},
    {&Assets::rocket_sprite, asset_rocket_png_bytes},
    {&Assets::thanks_layer, asset_thanks_layer_png_bytes},
};

constexpr int FONT_GLYPHS = 95;  // raylib's default set: the printable ASCII characters

// No bytes (a photograph the page has not handed over yet) give no pixels.
Image decode_picture(Bytes png) {
    if (png.empty()) return Image{};
    return LoadImageFromMemory(".png", png.data(), static_cast<int>(png.size()));
}

// Takes over the image: its pixels are freed here, so the caller must not use or unload it
// afterwards. Needs the window.
Texture2D upload_picture(Image image) {
    Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
}

// The wave can be freed at once because the sound has its own copy of the samples.
Sound load_sound(Bytes ogg) {
    Wave wave = LoadWaveFromMemory(".ogg", ogg.data(), static_cast<int>(ogg.size()));
    Sound sound = LoadSoundFromWave(wave);
    UnloadWave(wave);
    return sound;
}

}  // namespace

DecodedFont decode_font() {
    return decode_truetype_font(asset_Ubuntu_400Regular_ttf_bytes(), nullptr, FONT_GLYPHS);
}

// Does one step and returns whether it was the last. With 36 tile kinds and 18 sprites, steps 0 to
// 35 are the tiles, 36 the atlas, 37 to 54 the sprites, 55 the photograph, 56 and 57 the sounds.
// Stop calling once it returns true: a higher step number would land in a sound branch again.
bool decode_next_asset(AssetDecoding& decoding) {
    // The steps: each tile picture, the atlas made of them, each sprite, the ending's
    // photograph, the two sounds (unless they are left out).
    constexpr int TILES = TILE_KIND_COUNT;
    constexpr int SPRITE_COUNT = int(std::size(SPRITES));
    const int step = decoding.steps_done++;
    DecodedAssets& decoded = decoding.decoded;
    if (step < TILES) {
        decoding.tile_pictures[size_t(step)] =
            decode_picture(tile_picture_png(static_cast<TileKind>(step)));
    } else if (step == TILES) {
        // The single tile pictures only make the atlas: the game draws no tile on its own.
        decoded.tile_atlas = tile_atlas_image(decoding.tile_pictures);
        for (Image& picture : decoding.tile_pictures)
            UnloadImage(picture);
    } else if (step <= TILES + SPRITE_COUNT) {
        // The extra 1 taken off is the atlas step: with 36 tiles, step 37 gives sprite 0.
        decoded.sprites.push_back(decode_picture(SPRITES[size_t(step - TILES - 1)].png()));
    } else if (step == TILES + SPRITE_COUNT + 1) {
        decoded.ending_photo = decode_picture(ending_photo_png());
        // Without sounds this step is the last, even if the photograph gave no pixels.
        if (!decoding.sounds) return true;
    } else if (step == TILES + SPRITE_COUNT + 2) {
        decoded.talk_sound = load_sound(asset_talk_ogg_bytes());
    } else {
        decoded.jump_sound = load_sound(asset_jump_ogg_bytes());
    }
    return step >= TILES + SPRITE_COUNT + 3;
}

DecodedAssets decode_assets() {
    AssetDecoding decoding;
    while (!decode_next_asset(decoding)) {
    }
    return std::move(decoding.decoded);
}

// Takes over the pixels in `decoded`, which must come from a finished decoding: the loop reads one
// sprite per row of SPRITES and does not check the list's length.
void upload_assets(DecodedAssets decoded, Assets& assets) {
    assets.tile_atlas = upload_picture(decoded.tile_atlas);
    for (size_t i = 0; i < std::size(SPRITES); ++i)
        assets.*SPRITES[i].field = upload_picture(decoded.sprites[i]);
    // A photograph that had no bytes leaves the field as it is, for load_ending_photo to fill
    // later.
    if (decoded.ending_photo.data != nullptr)
        assets.ending_photo = upload_picture(decoded.ending_photo);
    // Copied even when the sounds were left out of the decoding, so load_sounds has to run after
    // this function, or its sounds would be overwritten.
    assets.talk_sound = decoded.talk_sound;
    assets.jump_sound = decoded.jump_sound;
}

// False means that there were no bytes or that they did not decode. The assets are untouched then,
// so the call can be repeated.
bool load_ending_photo(Assets& assets) {
    const Image photo = decode_picture(ending_photo_png());
    if (photo.data == nullptr) return false;
    assets.ending_photo = upload_picture(photo);
    return true;
}

void load_sounds(Assets& assets) {
    assets.talk_sound = load_sound(asset_talk_ogg_bytes());
    assets.jump_sound = load_sound(asset_jump_ogg_bytes());
}

Assets load_assets() {
    Assets assets{};
    assets.font = upload_font(decode_font());
    upload_assets(decode_assets(), assets);
    return assets;
}
