#include "author/measuring_font.h"

#include "render/assets.h"

Font load_measuring_font() {
    // The game's own font, glyph for glyph; only its atlas picture is not needed.
    DecodedFont decoded = decode_font();
    UnloadImage(decoded.atlas);
    // MeasureTextEx refuses a font without a texture; this one is never drawn.
    decoded.font.texture.id = 1;
    return decoded.font;
}
