// Tile pictures through the same TileKind mapping the game loads them with: colours of the
// materials, the filled halves of the slopes, the hazard tops and the figures on sky.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

#include "decoded.h"
#include "embedded.h"
#include "render/tile_pictures.h"
#include "tree_tiles.h"

// Decodes the embedded tile pictures and checks their pixels, most of them against another picture
// instead of a stored copy. Slopes and hazard tops are compared with the full tile of their
// material, figures with the sprite they show, and left-facing figures with the right-facing ones.
// SKY is the common background: it marks the empty part of a slope and the surroundings of a
// figure. Colours are written out only for plain materials and hazard points, while rock and fur
// are held to ranges. Each test decodes what it needs, so no state passes between them.
EMBEDDED_ASSET(asset_nibly_png)
EMBEDDED_ASSET(asset_crawler_png)

namespace {

// Side of a cell in pixels, so a tile has 36 * 36 = 1296 of them; the shares and counts below are
// measured against that.
constexpr int TILE = 36;

// Decodes anew on each call, so a test keeps the result in a variable before it loops over pixels.
Decoded tile(TileKind kind) {
    return Decoded(tile_picture_png(kind));
}

// raylib's Color has no ordering, which a map key needs; a tuple brings one. Alpha is dropped,
// which loses nothing for tiles, as they have no alpha channel.
std::tuple<int, int, int> rgb(Color c) {
    return {c.r, c.g, c.b};
}

// The most common colour of a picture and the share of pixels it covers.
std::pair<Color, double> main_color(const Decoded& pic) {
    std::map<std::tuple<int, int, int>, int> counts;
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            ++counts[rgb(pic.at(x, y))];
    // Starts at the first entry, so the picture must have at least one pixel. Only a strictly
    // greater count replaces the best, so of two equally common colours the one with the lower
    // red, then green, then blue is kept.
    auto best = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it->second > best->second) best = it;
    auto [r, g, b] = best->first;
    return {Color{static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                  static_cast<unsigned char>(b), 255},
            double(best->second) / (pic.width() * pic.height())};
}

TEST(Tiles, EveryKindIsAnOpaqueCell) {
    for (int i = 0; i < TILE_KIND_COUNT; ++i) {
        const TileKind kind = static_cast<TileKind>(i);
        SCOPED_TRACE(tile_keyword(kind));
        Decoded pic = tile(kind);
        ASSERT_NE(pic.image.data, nullptr);
        EXPECT_EQ(pic.width(), TILE);
        EXPECT_EQ(pic.height(), TILE);
        // Without an alpha channel a cell covers whatever was drawn behind it, and its sky has to
        // be painted into the picture.
        EXPECT_TRUE(pic.is_rgb()) << "format " << pic.image.format;
    }
}

TEST(Tiles, TreeKindsShowTheDirtPictures) {
    for (auto [tree, dirt] : TREE_AND_ITS_DIRT) {
        SCOPED_TRACE(tile_keyword(tree));
        const auto a = tile_picture_png(tree), b = tile_picture_png(dirt);
        // Compares addresses, not contents: a tree kind must share the very bytes of its dirt
        // kind, so a second embedded copy fails even if it looks the same.
        EXPECT_EQ(a.data(), b.data());
        EXPECT_EQ(a.size(), b.size());
    }
    // And the five dirt pictures are five different pictures.
    for (int i = 1; i < 5; ++i) {
        EXPECT_NE(tile_picture_png(TREE_AND_ITS_DIRT[0].second).data(),
                  tile_picture_png(TREE_AND_ITS_DIRT[i].second).data());
    }
}

TEST(Tiles, AirIsPlainSky) {
    Decoded pic = tile(TileKind::air);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x)
            ASSERT_TRUE(same_color(pic.at(x, y), SKY)) << x << ", " << y;
}

// The main colour must match exactly, while the share leaves room for texture. For grass 0.6 means
// at least 778 of 1296 pixels; for dirt and wood 1.0 means all 1296, and 1296 / 1296 is exactly
// 1.0 as a double, so the comparison is sound.
TEST(Tiles, MaterialsAreTheirMainColour) {
    struct Case {
        TileKind kind;
        Color color;
        double least_share;  // 1: a plain fill
    };
    const Case cases[] = {
        {TileKind::grass, {0, 205, 3, 255}, 0.6},
        {TileKind::dirt, {118, 85, 17, 255}, 1.0},
        {TileKind::wood, {234, 202, 121, 255}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tile_keyword(c.kind));
        Decoded pic = tile(c.kind);
        auto [color, share] = main_color(pic);
        EXPECT_TRUE(same_color(color, c.color))
            << int(color.r) << " " << int(color.g) << " " << int(color.b);
        EXPECT_GE(share, c.least_share);
        // A full material tile has no hole: a single sky pixel would show as a gap in solid
        // ground.
        for (int y = 0; y < TILE; ++y)
            for (int x = 0; x < TILE; ++x)
                ASSERT_FALSE(same_color(pic.at(x, y), SKY));
    }
}

TEST(Tiles, GrassHasDarkerSpecks) {
    Decoded pic = tile(TileKind::grass);
    int darker = 0;
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            const Color c = pic.at(x, y);
            // A speck is below the main green of 205 but still leads red and blue by more than
            // 100, so grey or brown pixels don't count. For example {0, 150, 0} counts and {90,
            // 150, 60} does not.
            darker += c.g < 205 && c.g > c.r + 100 && c.g > c.b + 100;
        }
    }
    EXPECT_GT(darker, 10);
}

TEST(Tiles, RockIsGreyStone) {
    Decoded pic = tile(TileKind::rock);
    int around = 0, distinct_greys = 0;
    bool seen[256] = {};
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            const Color c = pic.at(x, y);
            // Equal channels make a pixel grey, and they let the red value alone stand for the
            // shade in the counts below.
            ASSERT_TRUE(c.r == c.g && c.g == c.b) << x << ", " << y;
            around += c.r >= 125 && c.r <= 130;
            // Must come before the next line marks the shade as seen, or no shade would ever be
            // counted as new.
            distinct_greys += !seen[c.r];
            seen[c.r] = true;
        }
    }
    // Integer arithmetic: 1296 * 6 / 10 gives 777 pixels that must lie within 125 to 130.
    EXPECT_GE(around, TILE * TILE * 6 / 10);
    EXPECT_GE(distinct_greys, 3);  // a texture, not a flat fill
}

// Which pixels of a sloped tile hold the material, the diagonal included.
using Half = std::function<bool(int x, int y)>;
// y grows downwards, so the bottom-left half is where y is at least x: (0, 35) is filled and (35,
// 0) is sky. Each half includes its diagonal, which makes 666 filled pixels and 630 of sky.
const Half BOTTOM_LEFT = [](int x, int y) { return y >= x; };
// The other diagonal runs where x + y is 35, from (35, 0) down to (0, 35); TILE - 1 keeps it on
// the pixels of the cell.
const Half BOTTOM_RIGHT = [](int x, int y) { return x + y >= TILE - 1; };
const Half TOP_LEFT = [](int x, int y) { return x + y <= TILE - 1; };
const Half TOP_RIGHT = [](int x, int y) { return y <= x; };

TEST(Tiles, SlopesFillTheirNamedHalfAndLeaveTheRestSky) {
    struct Case {
        TileKind slope, material;
        // Refers to one of the four constants above, which outlive the table.
        const Half& filled;
    };
    const Case cases[] = {
        {TileKind::grass_bottom_left, TileKind::grass, BOTTOM_LEFT},
        {TileKind::grass_bottom_right, TileKind::grass, BOTTOM_RIGHT},
        {TileKind::grass_top_left, TileKind::grass, TOP_LEFT},
        {TileKind::grass_top_right, TileKind::grass, TOP_RIGHT},
        {TileKind::dirt_bottom_left, TileKind::dirt, BOTTOM_LEFT},
        {TileKind::dirt_bottom_right, TileKind::dirt, BOTTOM_RIGHT},
        {TileKind::dirt_top_left, TileKind::dirt, TOP_LEFT},
        {TileKind::dirt_top_right, TileKind::dirt, TOP_RIGHT},
        {TileKind::tree_bottom_left, TileKind::tree, BOTTOM_LEFT},
        {TileKind::tree_top_right, TileKind::tree, TOP_RIGHT},
        {TileKind::wood_bottom_left, TileKind::wood, BOTTOM_LEFT},
        {TileKind::wood_bottom_right, TileKind::wood, BOTTOM_RIGHT},
        {TileKind::wood_top_left, TileKind::wood, TOP_LEFT},
        {TileKind::wood_top_right, TileKind::wood, TOP_RIGHT},
        {TileKind::rock_bottom_left, TileKind::rock, BOTTOM_LEFT},
        {TileKind::rock_bottom_right, TileKind::rock, BOTTOM_RIGHT},
        {TileKind::rock_top_left, TileKind::rock, TOP_LEFT},
        {TileKind::rock_top_right, TileKind::rock, TOP_RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tile_keyword(c.slope));
        Decoded slope = tile(c.slope);
        // The full tile is read at the same coordinates as the slope, so texture such as grass
        // specks must line up, not just the main colour.
        Decoded full = tile(c.material);
        for (int y = 0; y < TILE; ++y) {
            for (int x = 0; x < TILE; ++x) {
                const Color got = slope.at(x, y);
                if (c.filled(x, y)) {
                    // The material continues seamlessly into the full tile next to it.
                    ASSERT_TRUE(same_color(got, full.at(x, y))) << x << ", " << y;
                    // Guards the comparison itself: if the full tile had sky in this place, the
                    // two would match although the slope has a hole.
                    ASSERT_FALSE(same_color(got, SKY)) << x << ", " << y;
                } else {
                    ASSERT_TRUE(same_color(got, SKY)) << x << ", " << y;
                }
            }
        }
    }
}

// The top three rows are points of one colour over sky; below, the plain material.
TEST(Tiles, HazardTopsArePointsOverTheirMaterial) {
    // Keeps the hazard beside the full tile it sits on; the colour is that of the points alone.
    struct Case {
        TileKind kind, material;
        Color points;
    };
    const Case cases[] = {
        {TileKind::grass_thorn_top, TileKind::grass, {88, 255, 67, 255}},
        {TileKind::rock_spike_top, TileKind::rock, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tile_keyword(c.kind));
        Decoded pic = tile(c.kind);
        Decoded full = tile(c.material);
        // Starting from 0 makes the first row need at least one point. Each later row needs more
        // than the one above and fewer than 36, so 4, 12, 20 would pass while 4, 4, 20 would fail
        // at row 1.
        int previous = 0;
        for (int y = 0; y < 3; ++y) {
            int points = 0;
            for (int x = 0; x < TILE; ++x) {
                const Color got = pic.at(x, y);
                // Two colours and nothing between them: a blended edge pixel fails here.
                ASSERT_TRUE(same_color(got, SKY) || same_color(got, c.points)) << x << ", " << y;
                points += same_color(got, c.points);
            }
            // Points: narrow at the tip row, broader below, with sky between them.
            EXPECT_GT(points, previous) << "row " << y;
            EXPECT_LT(points, TILE) << "row " << y;
            previous = points;
        }
        // Below the points the tile must equal its material pixel for pixel, so it joins the plain
        // tiles around it without a seam.
        for (int y = 3; y < TILE; ++y)
            for (int x = 0; x < TILE; ++x)
                ASSERT_TRUE(same_color(pic.at(x, y), full.at(x, y))) << x << ", " << y;
    }
}

// A sprite drawn over sky, as the tile picture of a figure must show it.
void expect_sprite_on_sky(const Decoded& tile_pic, const Decoded& sprite, bool mirrored) {
    // A failed ASSERT leaves only this helper, not the test that called it, so a second sprite is
    // still checked after the first has failed.
    ASSERT_EQ(sprite.width(), TILE);
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            // When mirrored, column 0 of the tile is compared with column 35 of the sprite.
            const Color s = sprite.at(mirrored ? TILE - 1 - x : x, y);
            // Solid sprite pixels keep their colour and the others become sky. No blending is
            // worked out, which is right only while alpha is 0 or 255, as the next check demands.
            const Color want = s.a == 255 ? Color{s.r, s.g, s.b, 255} : SKY;
            ASSERT_EQ(s.a == 0 || s.a == 255, true) << "pixel-art sprites have hard edges";
            ASSERT_TRUE(same_color(tile_pic.at(x, y), want)) << x << ", " << y;
        }
    }
}

// Ties the tile pictures to the sprites: a change to either sprite must be carried over to its
// tile, or this fails.
TEST(Tiles, UsagiAndEnemyAreTheSpritesOnSky) {
    expect_sprite_on_sky(tile(TileKind::usagi), Decoded(asset_nibly_png_bytes()), false);
    expect_sprite_on_sky(tile(TileKind::enemy), Decoded(asset_crawler_png_bytes()), false);
}

TEST(Tiles, NiblyFiguresFaceLeftAsTheMirrorOfRight) {
    const std::pair<TileKind, TileKind> pairs[] = {
        {TileKind::nibly_1_left, TileKind::nibly_1_right},
        {TileKind::nibly_2_left, TileKind::nibly_2_right},
        {TileKind::nibly_3_left, TileKind::nibly_3_right},
    };
    for (auto [left, right] : pairs) {
        SCOPED_TRACE(tile_keyword(left));
        Decoded l = tile(left), r = tile(right);
        // Column x on the left-facing tile must equal column 35 - x on the right-facing one, so
        // the position in the cell is mirrored along with the figure.
        for (int y = 0; y < TILE; ++y)
            for (int x = 0; x < TILE; ++x)
                ASSERT_TRUE(same_color(l.at(x, y), r.at(TILE - 1 - x, y))) << x << ", " << y;
    }
}

// Average colour of a figure: every pixel that is not sky.
Vector3 figure_color(TileKind kind) {
    Decoded pic = tile(kind);
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            const Color c = pic.at(x, y);
            // The background must stay out of the sum, or the sky would pull the average towards
            // its own colour, more so for a small figure.
            if (same_color(c, SKY)) continue;
            r += c.r, g += c.g, b += c.b, ++n;
        }
    }
    // EXPECT and not ASSERT, because gtest's ASSERT returns without a value and this function has
    // to return one. 300 pixels are a little under a quarter of the cell.
    EXPECT_GT(n, 300) << "a figure fills a good part of the cell";
    return {float(r / n), float(g / n), float(b / n)};
}

TEST(Tiles, NiblyFiguresHaveTheirFurColours) {
    // The limits hold for averages that include outlines and eyes, so they are loose and mostly
    // compare channels: red leads green by over 40, and green leads blue by over 40.
    const Vector3 orange = figure_color(TileKind::nibly_1_right);
    EXPECT_GT(orange.x, orange.y + 40);
    EXPECT_GT(orange.y, orange.z + 40);
    const Vector3 cream = figure_color(TileKind::nibly_2_right);
    EXPECT_GT(cream.x, 170);
    EXPECT_GT(cream.x, cream.z + 25);
    // With the line above this tells cream from orange: red may lead green by less than 40 only,
    // while it still leads blue by more than 25.
    EXPECT_LT(cream.x - cream.y, 40);
    const Vector3 dark = figure_color(TileKind::nibly_3_right);
    // The brightest channel must be below 130, which bounds all three; the next line keeps red and
    // blue within 30 of each other, so the fur has no strong tint.
    EXPECT_LT(std::max({dark.x, dark.y, dark.z}), 130);
    EXPECT_LT(std::abs(dark.x - dark.z), 30);
    const Vector3 white = figure_color(TileKind::usagi);
    // The mirror case of the dark fur: the weakest channel is above 170, so all three are bright.
    EXPECT_GT(std::min({white.x, white.y, white.z}), 170);
}

}  // namespace
