// The embedded font keeps only the glyphs the game rasterises: each of them must come out of
// raylib's rasteriser exactly as from the full font it was cut from (FULL_FONT_PATH).

#include <gtest/gtest.h>

#include <cstring>

#include "embedded.h"
#include "raylib.h"
#include "render/assets.h"

EMBEDDED_ASSET(asset_Ubuntu_400Regular_ttf)

namespace {

struct Glyphs {
    GlyphInfo* glyphs = nullptr;
    int count = 0;
};

// The printable ASCII characters at the font's base size, as the game asks for them.
Glyphs rasterise(const unsigned char* ttf, int size) {
    Glyphs out;
    out.glyphs = LoadFontData(ttf, size, FONT_BASE_SIZE, nullptr, 95, FONT_DEFAULT, &out.count);
    return out;
}

TEST(EmbeddedFont, RasterisesEveryGlyphAsTheFullFontDoes) {
    int full_size = 0;
    unsigned char* full = LoadFileData(FULL_FONT_PATH, &full_size);
    ASSERT_NE(full, nullptr) << FULL_FONT_PATH;
    const std::span<const unsigned char> cut = asset_Ubuntu_400Regular_ttf_bytes();
    EXPECT_LT(cut.size() * 4, size_t(full_size));  // what the cut is for

    const Glyphs expected = rasterise(full, full_size);
    const Glyphs actual = rasterise(cut.data(), int(cut.size()));
    ASSERT_EQ(expected.count, 95);
    ASSERT_EQ(actual.count, expected.count);
    for (int i = 0; i < expected.count; ++i) {
        const GlyphInfo& e = expected.glyphs[i];
        const GlyphInfo& a = actual.glyphs[i];
        SCOPED_TRACE(testing::Message() << "character " << e.value);
        EXPECT_EQ(a.value, e.value);
        EXPECT_EQ(a.offsetX, e.offsetX);
        EXPECT_EQ(a.offsetY, e.offsetY);
        EXPECT_EQ(a.advanceX, e.advanceX);
        ASSERT_EQ(a.image.width, e.image.width);
        ASSERT_EQ(a.image.height, e.image.height);
        ASSERT_EQ(a.image.format, e.image.format);
        const size_t bytes =
            size_t(GetPixelDataSize(e.image.width, e.image.height, e.image.format));
        EXPECT_TRUE(bytes == 0 || std::memcmp(a.image.data, e.image.data, bytes) == 0);
    }
    UnloadFontData(expected.glyphs, expected.count);
    UnloadFontData(actual.glyphs, actual.count);
    UnloadFileData(full);
}

}  // namespace
