// load_assets in a real (hidden) window: every texture arrives on the GPU at its size, the
// tree tiles load the dirt pictures, and the font loads and measures text. Run under a
// display (tests/support/with-display).

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include <vector>

#include "embedded.h"
#include "render/assets.h"
#include "render/enemy_pictures.h"
#include "render/tile_atlas.h"
#include "render/tile_pictures.h"
#include "sim/enemy_kinds.h"
#include "tree_tiles.h"

EMBEDDED_ASSET(asset_Ubuntu_400Regular_ttf)

namespace {

class LoadedAssets : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(320, 240, "asset tests");
        InitAudioDevice();  // fails quietly without a sound card; sounds then stay silent
        assets = load_assets();
        tile_textures = load_tile_textures();
    }
    static void TearDownTestSuite() {
        if (IsAudioDeviceReady()) CloseAudioDevice();
        CloseWindow();
    }
    static Assets assets;
    static std::array<Texture2D, TILE_KIND_COUNT> tile_textures;
};

Assets LoadedAssets::assets;
std::array<Texture2D, TILE_KIND_COUNT> LoadedAssets::tile_textures;

struct TextureCase {
    const char* name;
    Texture2D Assets::*field;
    int width, height;
};

const TextureCase TEXTURES[] = {
    {"carrot_sprite", &Assets::carrot_sprite, 36, 36},
    {"crawler_sprite", &Assets::crawler_sprite, 36, 36},
    {"armored_crawler_sprite", &Assets::armored_crawler_sprite, 36, 36},
    {"jumper_sprite", &Assets::jumper_sprite, 36, 36},
    {"armored_jumper_sprite", &Assets::armored_jumper_sprite, 36, 36},
    {"flyer_sprite", &Assets::flyer_sprite, 56, 36},
    {"armored_flyer_sprite", &Assets::armored_flyer_sprite, 56, 36},
    {"turret_base_sprite", &Assets::turret_base_sprite, 36, 36},
    {"turret_gun_sprite", &Assets::turret_gun_sprite, 36, 36},
    {"boss_body_sprite", &Assets::boss_body_sprite, 216, 648},
    {"boss_panel_a_sprite", &Assets::boss_panel_a_sprite, 36, 36},
    {"boss_panel_b_sprite", &Assets::boss_panel_b_sprite, 36, 36},
    {"nibly_sprite", &Assets::nibly_sprite, 36, 36},
    {"kitty_sprite", &Assets::kitty_sprite, 36, 36},
    {"kitty_claw_sprite", &Assets::kitty_claw_sprite, 36, 36},
    {"bullet_sprite", &Assets::bullet_sprite, 9, 9},
    {"rocket_sprite", &Assets::rocket_sprite, 15, 11},
    {"ending_photo", &Assets::ending_photo, 864, 864},
    {"thanks_layer", &Assets::thanks_layer, 864, 864},
};

TEST_F(LoadedAssets, EveryTextureIsOnTheGpuAtItsSize) {
    for (const TextureCase& c : TEXTURES) {
        SCOPED_TRACE(c.name);
        const Texture2D& t = assets.*c.field;
        EXPECT_NE(t.id, 0u);
        EXPECT_EQ(t.width, c.width);
        EXPECT_EQ(t.height, c.height);
    }
    for (int i = 0; i < TILE_KIND_COUNT; ++i) {
        SCOPED_TRACE(tile_keyword(static_cast<TileKind>(i)));
        const Texture2D& t = tile_textures[i];
        EXPECT_NE(t.id, 0u);
        EXPECT_EQ(t.width, 36);
        EXPECT_EQ(t.height, 36);
    }
}

// A sprite is drawn by its enemy's box: its picture must be that size, or the drawing would
// cut it or repeat its edge.
TEST_F(LoadedAssets, EverySpriteEnemyHasAPictureOfItsBoxSize) {
    for (const EnemyPicture& row : ENEMY_PICTURES) {
        if (row.look != EnemyLook::sprite) continue;
        SCOPED_TRACE(enemy_keyword(row.kind));
        const Texture2D& t = assets.*row.sprite;
        EXPECT_NE(t.id, 0u);
        EXPECT_EQ(float(t.width), enemy_size(row.kind).x);
        EXPECT_EQ(float(t.height), enemy_size(row.kind).y);
    }
}

// Each tree kind is its own texture, loaded from the dirt picture: identical pixels.
TEST_F(LoadedAssets, TreeTilesLoadTheDirtPictures) {
    for (auto [tree, dirt] : TREE_AND_ITS_DIRT) {
        SCOPED_TRACE(tile_keyword(tree));
        const Texture2D& a = tile_textures[static_cast<int>(tree)];
        const Texture2D& b = tile_textures[static_cast<int>(dirt)];
        EXPECT_NE(a.id, b.id);
        Image ia = LoadImageFromTexture(a);
        Image ib = LoadImageFromTexture(b);
        ImageFormat(&ia, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
        ImageFormat(&ib, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
        ASSERT_EQ(ia.width, ib.width);
        ASSERT_EQ(ia.height, ib.height);
        EXPECT_EQ(std::memcmp(ia.data, ib.data, size_t(ia.width) * ia.height * 4), 0);
        UnloadImage(ia);
        UnloadImage(ib);
    }
}

TEST_F(LoadedAssets, FontIsTheEmbeddedFaceAtBaseSize32) {
    const Font& font = assets.font;
    // raylib falls back to its small built-in font (base size 10) when a load fails.
    EXPECT_EQ(font.baseSize, 32);
    EXPECT_EQ(font.glyphCount, 95);  // the printable ASCII characters
    EXPECT_NE(font.texture.id, 0u);
    EXPECT_NE(font.texture.id, GetFontDefault().texture.id);
    EXPECT_EQ(GetGlyphIndex(font, 'A'), 'A' - 32);
}

TEST_F(LoadedAssets, FontMeasuresTextAtTheSizesTheGameUses) {
    const Font& font = assets.font;
    const char* line = "THANKS FOR PLAYING!";
    float previous = 0;
    for (float size : {16.0f, 24.0f, 32.0f, 36.0f}) {
        SCOPED_TRACE(size);
        const Vector2 m = MeasureTextEx(font, line, size, 2);
        EXPECT_FLOAT_EQ(m.y, size);
        EXPECT_GT(m.x, previous);
        previous = m.x;
    }
    // A proportional face: wide letters measure wider than narrow ones.
    EXPECT_GT(MeasureTextEx(font, "WWWW", 32, 2).x, MeasureTextEx(font, "iiii", 32, 2).x * 2);
    // Spacing 2 adds two pixels between each pair of characters.
    EXPECT_FLOAT_EQ(MeasureTextEx(font, "ab", 32, 2).x - MeasureTextEx(font, "ab", 32, 0).x, 2);
    EXPECT_FLOAT_EQ(MeasureTextEx(font, "", 32, 2).x, 0);
}

std::vector<unsigned char> texels(const Texture2D& texture) {
    Image image = LoadImageFromTexture(texture);
    ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    const auto* bytes = static_cast<const unsigned char*>(image.data);
    std::vector<unsigned char> out(bytes, bytes + size_t(image.width) * size_t(image.height) * 4);
    UnloadImage(image);
    return out;
}

// The font is decoded away from the window and uploaded after; it must be the font that
// raylib's own loader makes from the same bytes, glyph for glyph and texel for texel.
TEST_F(LoadedAssets, FontIsTheOneRaylibLoadsFromTheSameBytes) {
    const std::span<const unsigned char> ttf = asset_Ubuntu_400Regular_ttf_bytes();
    const Font expected = LoadFontFromMemory(".ttf", ttf.data(), int(ttf.size()), 32, nullptr, 0);
    const Font& font = assets.font;
    ASSERT_EQ(font.glyphCount, expected.glyphCount);
    EXPECT_EQ(font.baseSize, expected.baseSize);
    EXPECT_EQ(font.glyphPadding, expected.glyphPadding);
    for (int i = 0; i < font.glyphCount; ++i) {
        SCOPED_TRACE(testing::Message() << "glyph " << i);
        const GlyphInfo &a = font.glyphs[i], &b = expected.glyphs[i];
        EXPECT_EQ(a.value, b.value);
        EXPECT_EQ(a.offsetX, b.offsetX);
        EXPECT_EQ(a.offsetY, b.offsetY);
        EXPECT_EQ(a.advanceX, b.advanceX);
        EXPECT_EQ(font.recs[i].x, expected.recs[i].x);
        EXPECT_EQ(font.recs[i].y, expected.recs[i].y);
        EXPECT_EQ(font.recs[i].width, expected.recs[i].width);
        EXPECT_EQ(font.recs[i].height, expected.recs[i].height);
    }
    EXPECT_EQ(font.texture.width, expected.texture.width);
    EXPECT_EQ(font.texture.height, expected.texture.height);
    EXPECT_TRUE(texels(font.texture) == texels(expected.texture));
    UnloadFont(expected);
}

// Each tile's place in the atlas holds its picture, texel for texel.
TEST_F(LoadedAssets, TheTileAtlasHoldsEveryTilePicture) {
    Image atlas = LoadImageFromTexture(assets.tile_atlas);
    for (int i = 0; i < TILE_KIND_COUNT; ++i) {
        SCOPED_TRACE(tile_keyword(static_cast<TileKind>(i)));
        Image cut = ImageFromImage(atlas, tile_atlas_source(TileKind(i)));
        ImageFormat(&cut, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
        const std::vector<unsigned char> tile = texels(tile_textures[size_t(i)]);
        EXPECT_EQ(std::memcmp(cut.data, tile.data(), tile.size()), 0);
        UnloadImage(cut);
    }
    UnloadImage(atlas);
}

}  // namespace
