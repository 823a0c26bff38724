#include "embedded.h"
#include "render/assets.h"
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
EMBEDDED_ASSET(asset_ending_photo_png)
EMBEDDED_ASSET(asset_thanks_layer_png)

namespace {

using Bytes = std::span<const unsigned char>;

Image decode_picture(Bytes png) {
    return LoadImageFromMemory(".png", png.data(), static_cast<int>(png.size()));
}

Texture2D upload_picture(Image image) {
    Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
}

Texture2D load_picture(Bytes png) {
    return upload_picture(decode_picture(png));
}

Sound load_sound(Bytes ogg) {
    Wave wave = LoadWaveFromMemory(".ogg", ogg.data(), static_cast<int>(ogg.size()));
    Sound sound = LoadSoundFromWave(wave);
    UnloadWave(wave);
    return sound;
}

}  // namespace

BigPictures decode_big_pictures() {
    return {decode_picture(asset_ending_photo_png_bytes()),
            decode_picture(asset_thanks_layer_png_bytes())};
}

Assets load_assets() {
    return load_assets(decode_big_pictures());
}

Assets load_assets(BigPictures big) {
    Assets assets{};
    assets.carrot_sprite = load_picture(asset_carrot_png_bytes());
    for (int i = 0; i < TILE_KIND_COUNT; ++i) {
        assets.tile_textures[i] = load_picture(tile_picture_png(static_cast<TileKind>(i)));
    }
    assets.tile_atlas = make_tile_atlas(assets.tile_textures);
    Bytes ttf = asset_Ubuntu_400Regular_ttf_bytes();
    assets.font = LoadFontFromMemory(".ttf", ttf.data(), static_cast<int>(ttf.size()),
                                     FONT_BASE_SIZE, nullptr, 0);
    assets.talk_sound = load_sound(asset_talk_ogg_bytes());
    assets.crawler_sprite = load_picture(asset_crawler_png_bytes());
    assets.armored_crawler_sprite = load_picture(asset_armored_crawler_png_bytes());
    assets.jumper_sprite = load_picture(asset_jumper_png_bytes());
    assets.armored_jumper_sprite = load_picture(asset_armored_jumper_png_bytes());
    assets.flyer_sprite = load_picture(asset_flyer_png_bytes());
    assets.armored_flyer_sprite = load_picture(asset_armored_flyer_png_bytes());
    assets.turret_base_sprite = load_picture(asset_turret_base_png_bytes());
    assets.turret_gun_sprite = load_picture(asset_turret_gun_png_bytes());
    assets.boss_body_sprite = load_picture(asset_boss_body_png_bytes());
    assets.boss_panel_a_sprite = load_picture(asset_boss_panel_a_png_bytes());
    assets.boss_panel_b_sprite = load_picture(asset_boss_panel_b_png_bytes());
    assets.nibly_sprite = load_picture(asset_nibly_png_bytes());
    assets.jump_sound = load_sound(asset_jump_ogg_bytes());
    assets.kitty_sprite = load_picture(asset_kitty_png_bytes());
    assets.kitty_claw_sprite = load_picture(asset_kitty_claw_png_bytes());
    assets.bullet_sprite = load_picture(asset_bullet_png_bytes());
    assets.rocket_sprite = load_picture(asset_rocket_png_bytes());
    assets.ending_photo = upload_picture(big.ending_photo);
    assets.thanks_layer = upload_picture(big.thanks_layer);
    return assets;
}
