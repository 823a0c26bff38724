#pragma once
// Every picture, the font and both sounds, compiled into the program and loaded once.

#include <array>
#include <vector>

#include "level/level.h"
#include "raylib.h"
#include "render/font_atlas.h"

struct Assets {
    Texture2D carrot_sprite;
    Font font;
    Sound talk_sound;
    Texture2D crawler_sprite;
    Texture2D armored_crawler_sprite;
    Texture2D jumper_sprite;
    Texture2D armored_jumper_sprite;
    Texture2D flyer_sprite;
    Texture2D armored_flyer_sprite;
    Texture2D turret_base_sprite;
    Texture2D turret_gun_sprite;
    Texture2D boss_body_sprite;
    Texture2D boss_panel_a_sprite;
    Texture2D boss_panel_b_sprite;
    Texture2D nibly_sprite;
    Sound jump_sound;
    Texture2D kitty_sprite;
    Texture2D kitty_claw_sprite;
    Texture2D bullet_sprite;
    Texture2D rocket_sprite;
    Texture2D ending_photo;
    Texture2D thanks_layer;
    // Every tile picture, side by side in one texture: the game draws tiles from it alone.
    Texture2D tile_atlas;
};

// Loads every asset from the embedded bytes. Needs the window and the audio device.
Assets load_assets();

// Loading in halves. Decoding needs no window: the font's glyphs and their atlas picture
// (render/font_atlas.h), the pictures, and the sounds (which need the audio device).
// Uploading the pictures to the GPU needs the window. Start-up decodes while the window
// opens, and the font, which is all that the level select screen shows, can go ahead of
// the rest.
DecodedFont decode_font();

struct DecodedAssets {  // everything but the font
    Image tile_atlas;
    std::vector<Image> sprites;  // the other pictures, in the order of the Assets fields
    Image ending_photo;          // no pixels while its bytes have not arrived (browser only)
    Sound talk_sound;
    Sound jump_sound;
};
DecodedAssets decode_assets();
// The same one picture or sound at a time, for a program without threads, where decoding
// everything at once would hold up one frame for long: each call decodes the next one and
// says whether all are done (then `decoded` holds them).
struct AssetDecoding {
    bool sounds = true;  // false: the pictures alone, the sounds left to load_sounds
    int steps_done = 0;
    std::array<Image, TILE_KIND_COUNT> tile_pictures{};  // only for the atlas
    DecodedAssets decoded{};
};
bool decode_next_asset(AssetDecoding& decoding);
// Fills every field of `assets` but the font, and the ending's photograph if it had arrived.
void upload_assets(DecodedAssets decoded, Assets& assets);
// The ending's photograph on its own, once its bytes are there: false while they are not.
bool load_ending_photo(Assets& assets);
// The two sounds on their own, for a program that opens the audio device only once the
// player has done something (a browser lets no sound start before). Needs the device.
void load_sounds(Assets& assets);
