// The HUD and the dialogue box as drawn in the HUD pass, read back pixel by pixel.

#include <gtest/gtest.h>

#include <vector>

#include "frame_capture.h"
#include "render/canvas.h"
#include "render/draw_dialogue.h"
#include "render/draw_hud.h"

namespace {

// Far from the white and black that the HUD and the box are drawn in, so ink and empty canvas
// cannot be confused.
constexpr Color BACKDROP = {10, 60, 30, 255};

// Picture and canvas are both 864 by 864, so the tests use canvas coordinates directly as pixel
// coordinates.
Frame draw_hud_pass(const std::function<void()>& draw) {
    return draw_off_screen(864, 864, hud_camera(864, 864), draw, BACKDROP);
}

// Pixels in the band that are far from the backdrop.
int inked_pixels(const Frame& frame, int x0, int y0, int x1, int y1, Color ink) {
    // A pixel counts when it matches `ink` with a tolerance of 60, which lets in the softened
    // edges of glyphs and lines. The far bounds x1 and y1 are left out.
    int count = 0;
    for (int y = y0; y < y1; y++) {
        for (int x = x0; x < x1; x++)
            count += same_rgb(frame.at(x, y), ink, 60);
    }
    return count;
}

TEST(Hud, TheCountdownIsCentredAtTheTopAndOnlyForTimedLevels) {
    const Assets& assets = test_assets();
    PlayState play;
    // No health means no life icons, so white pixels near the top can come only from the
    // countdown.
    play.health = 0;
    play.timer = 125;
    const Frame timed = draw_hud_pass([&] { draw_hud(play, assets); });
    // The bounding box starts inside out. If no white pixel is found, `right` stays -1 and `left`
    // stays 864, and the assertion below catches that before the centre is worked out.
    int left = 864, right = -1, top = 864, bottom = -1;
    for (int y = 0; y < 40; y++) {
        // The searched band, 300 to 563, lies evenly about the canvas centre at 432, so it does
        // not favour either side.
        for (int x = 300; x < 564; x++) {
            if (same_rgb(timed.at(x, y), WHITE, 40)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(right, left) << "no countdown text";
    // The tolerance allows for digits whose ink does not fill their cells evenly.
    EXPECT_NEAR((left + right) / 2.0, 432, 4);
    EXPECT_NEAR((top + bottom) / 2.0, 18, 5);

    play.timer.reset();
    const Frame untimed = draw_hud_pass([&] { draw_hud(play, assets); });
    // The whole width is searched this time, so a countdown drawn anywhere in the top 60 rows
    // would show.
    EXPECT_EQ(inked_pixels(untimed, 0, 0, 864, 60, WHITE), 0);
}

TEST(Hud, OneHalfSizeLifeIconPerHealthPointInThePlayersKind) {
    const Assets& assets = test_assets();
    for (PlayerKind kind : {PlayerKind::nibly, PlayerKind::kitty}) {
        for (uint8_t health : {0, 3, 5}) {
            SCOPED_TRACE(testing::Message() << player_keyword(kind) << ", health " << int(health));
            PlayState play;
            play.player_kind = kind;
            play.health = health;
            const Frame frame = draw_hud_pass([&] { draw_hud(play, assets); });
            const Texture2D& icon =
                kind == PlayerKind::kitty ? assets.kitty_sprite : assets.nibly_sprite;
            // Six places are looked at though the highest health tried is 5, so at least one place
            // past the last icon must be empty in every case.
            for (int i = 0; i < 6; i++) {
                const int x = 6 + 24 * i;
                // Canvas pixel (x + 4, 10) shows texel (9, 9) of the half-size icon.
                const Color shown = i < health ? blend_over(BACKDROP, texel(icon, 9, 9)) : BACKDROP;
                EXPECT_TRUE(pixel_is(frame, x + 4, 10, shown)) << "icon " << i;
                // Icons are 18 wide: the 6 pixels between them stay clear.
                EXPECT_TRUE(pixel_is(frame, x + 20, 10, BACKDROP)) << "gap after icon " << i;
            }
        }
    }
}

struct DialogueScene {
    std::vector<DialogueLine> lines;
    PlayState play;
    // The braces around the moved line make a vector of exactly one element. `lines` is declared
    // before `play`, so it is filled by the time the body uses it.
    DialogueScene(DialogueLine line, uint64_t shown_chars) : lines{std::move(line)} {
        play.dialogue = {lines, shown_chars, true};
        play.health = 3;
    }
};

TEST(Dialogue, TheBoxCoversTheTopLeftCornerAndTheLivesUnderIt) {
    const Assets& assets = test_assets();
    // With empty text and no characters shown, the inside of the box is plain white wherever it is
    // probed.
    DialogueScene scene({"", std::nullopt}, 0);
    scene.play.player_pos = {414, 600};  // pointer straight down
    const Frame frame = draw_hud_pass([&] {
        // The order matters: the lives come first and the box goes over them. The probed icon
        // centres are (15, 15), (39, 15) and (63, 15), all inside a box that starts at 12, so they
        // must read white.
        draw_hud(scene.play, assets);
        draw_dialogue(scene.play, {432, 432}, assets);
    });
    for (int i = 0; i < 3; i++) {
        EXPECT_TRUE(pixel_is(frame, 6 + 24 * i + 9, 6 + 9, WHITE)) << "life icon " << i;
    }
    // Inside, and just outside the four sides (the black outline lies on the edge).
    EXPECT_TRUE(pixel_is(frame, 20, 20, WHITE));
    EXPECT_TRUE(pixel_is(frame, 330, 114, WHITE));
    EXPECT_TRUE(pixel_is(frame, 174, 66, WHITE));
    EXPECT_TRUE(pixel_is(frame, 8, 66, BACKDROP));
    EXPECT_TRUE(pixel_is(frame, 340, 66, BACKDROP));
    EXPECT_TRUE(pixel_is(frame, 174, 8, BACKDROP));
    // Probed at x 300 and not at the middle, because the pointer leaves the bottom edge there and
    // would cover the backdrop.
    EXPECT_TRUE(pixel_is(frame, 300, 124, BACKDROP));
    // The outline: black within two pixels of each edge.
    auto black_across_side = [&](int x, int y) {
        // Looks at four pixels, x - 2 to x + 1, so the outline may fall on either side of the
        // exact edge.
        return inked_pixels(frame, x - 2, y, x + 2, y + 1, BLACK) > 0;
    };
    auto black_across_top_or_bottom = [&](int x, int y) {
        return inked_pixels(frame, x, y - 2, x + 1, y + 2, BLACK) > 0;
    };
    EXPECT_TRUE(black_across_side(12, 66));
    EXPECT_TRUE(black_across_side(336, 66));
    EXPECT_TRUE(black_across_top_or_bottom(174, 12));
    EXPECT_TRUE(black_across_top_or_bottom(100, 120));
}

TEST(Dialogue, TheTypewriterShowsOnlyTheRevealedTextWrappedBelowTheFirstLine) {
    const Assets& assets = test_assets();
    const std::string text =
        "Carrots grow where the grass is greenest, so keep walking to the right and jump.";
    // Nothing shown leaves both lines blank, 7 characters are just "Carrots" on the first line,
    // and a count of 1000, past the end of the text, must act like the full length.
    const struct {
        uint64_t shown;
        bool first_line, second_line;
    } cases[] = {
        {0, false, false}, {7, true, false}, {text.size(), true, true}, {1000, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown << " characters shown");
        DialogueScene scene({text, std::nullopt}, c.shown);
        scene.play.player_pos = {414, 600};
        const Frame frame = draw_hud_pass([&] { draw_dialogue(scene.play, {432, 432}, assets); });
        // The bands follow the lines of text: the first lies in rows 18 to 34 and the second in
        // rows 37 to 52. They start at x 18 and stop before 330, so the black outline at 12 and
        // 336 is never counted.
        EXPECT_EQ(inked_pixels(frame, 18, 18, 330, 35, BLACK) > 0, c.first_line);
        EXPECT_EQ(inked_pixels(frame, 18, 37, 330, 53, BLACK) > 0, c.second_line);
        // The full text needs two lines, so the lower part of the box must stay free of ink.
        EXPECT_EQ(inked_pixels(frame, 18, 80, 330, 110, BLACK), 0);
    }
}

TEST(Dialogue, ThePointerIsFilledOnlyForASpeakerBelowTheBox) {
    const Assets& assets = test_assets();
    // Speaker's cell (9, 19): anchor (702, 324) on the canvas with the camera at (432, 432).
    DialogueScene below({"Over here!", GridPos{9, 19}}, 3);
    const Frame down = draw_hud_pass([&] { draw_dialogue(below.play, {432, 432}, assets); });
    // The pointer's upper side runs from (192, 120) to the anchor (702, 324), falling 204 over
    // 510, or 0.4 per pixel. At x 450 it is at 120 + 258 * 0.4 = 223.2, so row 223 is outline and
    // row 226 is already inside the white fill.
    EXPECT_TRUE(pixel_is(down, 450, 226, WHITE));
    EXPECT_TRUE(pixel_is(down, 251, 150, WHITE));
    EXPECT_TRUE(pixel_is(down, 450, 223, BLACK, 80));  // on the side from (192, 120)

    // No source: the player, whose box's top edge is at (702, -108).
    DialogueScene above({"Up here!", std::nullopt}, 3);
    // The anchor is the middle of the player's top edge: 684 plus half of 36 is 702.
    above.play.player_pos = {684, -108};
    const Frame up = draw_hud_pass([&] { draw_dialogue(above.play, {432, 432}, assets); });
    EXPECT_TRUE(pixel_is(up, 450, 1, BACKDROP));
    // The side from (192, 120) now climbs to (702, -108). At x 450 it is at 120 - 258 * 228 / 510
    // = 4.7, so row 5 is outline, while row 1 above it keeps the backdrop.
    EXPECT_TRUE(pixel_is(up, 450, 5, BLACK, 80));

    // The tip follows the camera target.
    const Frame moved = draw_hud_pass([&] { draw_dialogue(below.play, {432, 432 - 200}, assets); });
    // A target 200 higher puts the speaker 200 lower on the canvas, at y 524. The upper side then
    // passes x 450 at about 324, well below this pixel.
    EXPECT_TRUE(pixel_is(moved, 450, 226, BACKDROP));
}

}  // namespace
