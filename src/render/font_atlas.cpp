/*
 * Rasterises a TrueType font into glyphs and an atlas picture in memory, then uploads that picture
 * as the font's texture.
 */
#include "render/font_atlas.h"

namespace {

constexpr int FONT_GLYPH_PADDING = 4;  // what raylib pads TrueType glyphs with in the atlas

}  // namespace

DecodedFont decode_truetype_font(std::span<const unsigned char> ttf, const int* codepoints,
                                 int count) {
    Font font{};
    font.baseSize = FONT_BASE_SIZE;
    font.glyphs = LoadFontData(ttf.data(), static_cast<int>(ttf.size()), FONT_BASE_SIZE, codepoints,
                               count, FONT_DEFAULT, &font.glyphCount);
    // The null glyphs pointer is the failure mark that upload_font tests.
    if (font.glyphs == nullptr) return {font, {}};
    font.glyphPadding = FONT_GLYPH_PADDING;
    const Image atlas = GenImageFontAtlas(font.glyphs, &font.recs, font.glyphCount, font.baseSize,
                                          font.glyphPadding, 0);
    for (int i = 0; i < font.glyphCount; ++i) {  // as raylib keeps them: cut from the atlas
        // Freed before the next line overwrites the last pointer to its pixels.
        UnloadImage(font.glyphs[i].image);
        font.glyphs[i].image = ImageFromImage(atlas, font.recs[i]);
    }
    return {font, atlas};
}

Font upload_font(DecodedFont decoded) {
    if (decoded.font.glyphs == nullptr) return GetFontDefault();
    decoded.font.texture = LoadTextureFromImage(decoded.atlas);
    // The texture has its own copy of the pixels, so a decoded font can be uploaded only once.
    UnloadImage(decoded.atlas);
    return decoded.font;
}
