// Every picture outside the tile set decodes from the embedded bytes to its exact size and
// alpha mode, and shows what the drawing code relies on.

#include <gtest/gtest.h>

#include <span>

#include "decoded.h"
#include "embedded.h"
#include "sim/play_state.h"

EMBEDDED_ASSET(asset_carrot_png)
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
EMBEDDED_ASSET(asset_kitty_png)
EMBEDDED_ASSET(asset_kitty_claw_png)
EMBEDDED_ASSET(asset_bullet_png)
EMBEDDED_ASSET(asset_rocket_png)
EMBEDDED_ASSET(asset_ending_photo_png)
EMBEDDED_ASSET(asset_thanks_layer_png)
EMBEDDED_ASSET(asset_icon_png)

namespace {

enum class Pixels { opaque, alpha };

struct PictureCase {
    const char* name;
    std::span<const unsigned char> (*bytes)();
    int width, height;
    Pixels pixels;
};

const PictureCase PICTURES[] = {
    {"carrot", asset_carrot_png_bytes, 36, 36, Pixels::alpha},
    {"crawler", asset_crawler_png_bytes, 36, 36, Pixels::alpha},
    {"armored_crawler", asset_armored_crawler_png_bytes, 36, 36, Pixels::alpha},
    {"jumper", asset_jumper_png_bytes, 36, 36, Pixels::alpha},
    {"armored_jumper", asset_armored_jumper_png_bytes, 36, 36, Pixels::alpha},
    {"flyer", asset_flyer_png_bytes, 56, 36, Pixels::alpha},
    {"armored_flyer", asset_armored_flyer_png_bytes, 56, 36, Pixels::alpha},
    {"turret_base", asset_turret_base_png_bytes, 36, 36, Pixels::opaque},
    {"turret_gun", asset_turret_gun_png_bytes, 36, 36, Pixels::alpha},
    {"boss_body", asset_boss_body_png_bytes, 216, 648, Pixels::opaque},
    {"boss_panel_a", asset_boss_panel_a_png_bytes, 36, 36, Pixels::alpha},
    {"boss_panel_b", asset_boss_panel_b_png_bytes, 36, 36, Pixels::alpha},
    {"nibly", asset_nibly_png_bytes, 36, 36, Pixels::alpha},
    {"kitty", asset_kitty_png_bytes, 36, 36, Pixels::alpha},
    {"kitty_claw", asset_kitty_claw_png_bytes, 36, 36, Pixels::alpha},
    {"bullet", asset_bullet_png_bytes, 9, 9, Pixels::alpha},
    {"rocket", asset_rocket_png_bytes, 15, 11, Pixels::alpha},
    {"ending_photo", asset_ending_photo_png_bytes, 864, 864, Pixels::opaque},
    {"thanks_layer", asset_thanks_layer_png_bytes, 864, 864, Pixels::alpha},
    {"icon", asset_icon_png_bytes, 64, 64, Pixels::alpha},
};

TEST(Pictures, DecodeToTheirSizeAndAlphaMode) {
    for (const PictureCase& c : PICTURES) {
        SCOPED_TRACE(c.name);
        Decoded pic(c.bytes());
        ASSERT_NE(pic.image.data, nullptr);
        EXPECT_EQ(pic.width(), c.width);
        EXPECT_EQ(pic.height(), c.height);
        if (c.pixels == Pixels::opaque) {
            // No alpha channel at all, so nothing behind can show through.
            EXPECT_TRUE(pic.is_rgb()) << "format " << pic.image.format;
            continue;
        }
        ASSERT_TRUE(pic.has_alpha_channel()) << "format " << pic.image.format;
        int clear = 0, solid = 0;
        for (int y = 0; y < pic.height(); ++y) {
            for (int x = 0; x < pic.width(); ++x) {
                const unsigned char a = pic.at(x, y).a;
                clear += a == 0;
                solid += a == 255;
            }
        }
        // A transparent background around a visible figure.
        EXPECT_GE(clear, pic.width() * pic.height() / 10);
        EXPECT_GT(solid, 0);
    }
}

// An enemy's box is what its picture shows, so it touches exactly where it is seen.
TEST(Pictures, EnemyBoxesAreTheirPicturesSize) {
    const struct {
        EnemyKind kind;
        std::span<const unsigned char> (*bytes)();
    } cases[] = {
        {EnemyKind::crawler, asset_crawler_png_bytes},
        {EnemyKind::armored_crawler, asset_armored_crawler_png_bytes},
        {EnemyKind::jumper, asset_jumper_png_bytes},
        {EnemyKind::armored_jumper, asset_armored_jumper_png_bytes},
        {EnemyKind::flyer, asset_flyer_png_bytes},
        {EnemyKind::armored_flyer, asset_armored_flyer_png_bytes},
        {EnemyKind::aggressive_flyer, asset_flyer_png_bytes},  // drawn with the flyer's picture
        {EnemyKind::turret, asset_turret_base_png_bytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        Decoded pic(c.bytes());
        const Vec2 box = enemy_size(c.kind);
        EXPECT_EQ(float(pic.width()), box.x);
        EXPECT_EQ(float(pic.height()), box.y);
    }
    // The boss's body is drawn at its box's top-left corner, as wide as the box and within it.
    Decoded body(asset_boss_body_png_bytes());
    const Vec2 boss = enemy_size(EnemyKind::boss);
    EXPECT_EQ(float(body.width()), boss.x);
    EXPECT_LE(float(body.height()), boss.y);
}

// Sprites with a transparent top-left corner: their background reaches the edge.
TEST(Pictures, SpriteBackgroundIsTransparentAtTheCorner) {
    for (const PictureCase& c : PICTURES) {
        if (c.pixels == Pixels::opaque || std::string_view(c.name).starts_with("boss_panel")) {
            continue;  // a panel's frame fills its corners
        }
        SCOPED_TRACE(c.name);
        Decoded pic(c.bytes());
        EXPECT_EQ(pic.at(0, 0).a, 0);
        EXPECT_EQ(pic.at(pic.width() - 1, 0).a, 0);
    }
}

TEST(Pictures, BulletIsADarkGreyBall) {
    Decoded pic(asset_bullet_png_bytes());
    EXPECT_TRUE(same_color(pic.at(4, 4), Color{66, 66, 66, 255}));
    for (int corner : {0, 8}) {
        EXPECT_EQ(pic.at(corner, 0).a, 0);
        EXPECT_EQ(pic.at(corner, 8).a, 0);
    }
}

TEST(Pictures, RocketPointsRightWithItsFlameAtTheLeft) {
    Decoded pic(asset_rocket_png_bytes());
    bool red = false, yellow = false;
    for (int y = 0; y < pic.height(); ++y) {
        for (int x = 0; x < 5; ++x) {
            const Color c = pic.at(x, y);
            if (c.a == 0) continue;
            red |= c.r > 200 && c.g < 80 && c.b < 80;
            yellow |= c.r > 200 && c.g > 180 && c.b < 120;
        }
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(yellow);
    // The nose: the right-most visible pixel on the middle row is dark grey metal.
    int nose = pic.width() - 1;
    while (nose > 0 && pic.at(nose, 5).a == 0)
        --nose;
    const Color c = pic.at(nose, 5);
    EXPECT_GE(nose, 13);
    EXPECT_LT(c.r, 110);
    EXPECT_NEAR(c.r, c.b, 12);
}

// The turret's gun turns about the picture's centre and its muzzle points to -x: the broad
// arrow head is at the left, and the barrel runs through the centre row.
TEST(Pictures, TurretGunMuzzlePointsLeft) {
    Decoded pic(asset_turret_gun_png_bytes());
    auto column_height = [&](int x) {
        int n = 0;
        for (int y = 0; y < pic.height(); ++y)
            n += pic.at(x, y).a == 255;
        return n;
    };
    int tallest = 0;
    for (int x = 1; x < pic.width(); ++x) {
        if (column_height(x) > column_height(tallest)) tallest = x;
    }
    EXPECT_LT(tallest, 12);
    for (int x = 4; x <= 30; ++x) {
        EXPECT_EQ(pic.at(x, 17).a, 255) << "x " << x;
    }
    // Brown: red over green over blue.
    const Color mid = pic.at(18, 16);
    EXPECT_GT(mid.r, mid.g);
    EXPECT_GT(mid.g, mid.b);
}

TEST(Pictures, ThanksLayerIsBlueLetteringAlongTheBottomOnly) {
    Decoded pic(asset_thanks_layer_png_bytes());
    int visible = 0, top = pic.height(), left = pic.width(), right = 0;
    for (int y = 0; y < pic.height(); ++y) {
        for (int x = 0; x < pic.width(); ++x) {
            const Color c = pic.at(x, y);
            if (c.a == 0) continue;
            ++visible;
            top = std::min(top, y);
            left = std::min(left, x);
            right = std::max(right, x);
            // Soft edges fade the blue out; they never change its colour.
            ASSERT_TRUE(c.r == 0 && c.g == 150 && c.b == 255) << x << ", " << y;
        }
    }
    EXPECT_GT(visible, 5000);
    EXPECT_GE(top, 700);
    // A line across most of the width, roughly centred.
    EXPECT_GT(right - left, 500);
    EXPECT_NEAR((left + right) / 2, 432, 40);
}

TEST(Pictures, BossPanelsDifferOnlyInTheirDiamond) {
    Decoded a(asset_boss_panel_a_png_bytes());
    Decoded b(asset_boss_panel_b_png_bytes());
    // The diamond crosses the centre row a few pixels in from the frame.
    int black = 0, magenta = 0, differing = 0;
    for (int y = 0; y < 36; ++y) {
        for (int x = 0; x < 36; ++x) {
            const Color ca = a.at(x, y), cb = b.at(x, y);
            if (same_color(ca, cb)) continue;
            ++differing;
            black += ca.a == 255 && ca.r < 30 && ca.g < 30 && ca.b < 30;
            magenta += cb.a == 255 && cb.r > 150 && cb.g < 80 && cb.b > 120;
        }
    }
    EXPECT_GT(differing, 40);
    EXPECT_EQ(black, differing);
    EXPECT_EQ(magenta, differing);
}

}  // namespace
