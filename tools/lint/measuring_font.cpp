#include "lint/measuring_font.h"

#include "embedded.h"
#include "render/assets.h"

EMBEDDED_ASSET(asset_Ubuntu_400Regular_ttf)

Font load_measuring_font() {
    constexpr int GLYPH_COUNT = 95;  // the printable ASCII characters, as the game loads them
    constexpr int GLYPH_PADDING = 4;
    const auto ttf = asset_Ubuntu_400Regular_ttf_bytes();
    Font font{};
    font.baseSize = FONT_BASE_SIZE;
    font.glyphs = LoadFontData(ttf.data(), int(ttf.size()), FONT_BASE_SIZE, nullptr, GLYPH_COUNT,
                               FONT_DEFAULT, &font.glyphCount);
    font.glyphPadding = GLYPH_PADDING;
    const Image atlas = GenImageFontAtlas(font.glyphs, &font.recs, font.glyphCount, FONT_BASE_SIZE,
                                          GLYPH_PADDING, 0);
    UnloadImage(atlas);
    // MeasureTextEx refuses a font without a texture; this one is never drawn.
    font.texture.id = 1;
    return font;
}
