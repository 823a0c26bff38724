#pragma once
// A TrueType font rasterised into the glyphs and atlas the game draws text with: the game's
// font, and the digits-only copy of the browser's start screen, which must come out with the
// same pixels.

#include <span>

#include "raylib.h"

// The size at which the font's glyphs are rasterised; text of other sizes is scaled.
constexpr int FONT_BASE_SIZE = 32;

// LoadFontFromMemory in halves. Decoding needs no window: the glyphs and their atlas
// picture. Uploading the atlas to the GPU needs the window.
struct DecodedFont {
    Font font;    // everything but the texture
    Image atlas;  // the picture of its texture
};
// The glyphs of `count` codepoints (raylib's printable ASCII ones when `codepoints` is null).
DecodedFont decode_truetype_font(std::span<const unsigned char> ttf, const int* codepoints,
                                 int count);
// raylib's default font when the decoding gave no glyphs.
Font upload_font(DecodedFont decoded);
