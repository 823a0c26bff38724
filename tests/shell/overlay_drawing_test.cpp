// The overlays and the ending over a level, as drawn in the HUD pass, read back pixel by
// pixel.

#include <gtest/gtest.h>

#include "frame_capture.h"
#include "render/canvas.h"
#include "shell/draw_overlays.h"

namespace {

// Its blue of 40 is far from white's 255, so the bare level can't pass for text in text_line_at.
constexpr Color LEVEL = {200, 180, 40, 255};  // stands for the level drawn beneath

// The frame has the canvas's own size, so the tests can use canvas coordinates as pixel positions.
// LEVEL is the colour the overlays are drawn over.
Frame draw_overlay_pass(const PlayState& play, const PlayFlow& flow, bool from_editor = false) {
    return draw_off_screen(
        864, 864, hud_camera(864, 864),
        [&] { draw_overlays(play, flow, test_assets(), from_editor); }, LEVEL);
}

// Whether some pixel of the band around line centre y, x 232..632, is white text.
bool text_line_at(const Frame& frame, int y) {
    for (int row = y - 6; row <= y + 6; row++) {
        for (int x = 232; x < 632; x++) {
            // The tolerance of 30 also accepts glyph pixels that are slightly off pure white.
            if (same_rgb(frame.at(x, row), WHITE, 30)) return true;
        }
    }
    return false;
}

// Black at alpha 127 roughly halves each channel, giving about (100, 90, 20), which is still far
// from white.
const Color SHADED = blend_over(LEVEL, {0, 0, 0, 127});

TEST(Overlays, DefeatLineNamesThePlayerKind) {
    EXPECT_STREQ(defeat_line(PlayerKind::nibly), "The nibly failed to achieve their objective...");
    EXPECT_STREQ(defeat_line(PlayerKind::kitty), "The kitty failed to achieve their objective...");
}

// The first five flags set up the state, and the last four say what must be drawn. key_lines
// stands for both lines of keys, which appear or stay away together.
struct OverlayCase {
    const char* name;
    bool over, won, final_level, paused, dialogue_running;
    bool shaded;
    bool title, defeat_line, key_lines;
};

// A running dialogue holds back the victory overlay, but not the pause overlay. Only defeat adds
// the line at 320, and being in the final level doesn't change that.
TEST(Overlays, ShadeAndTextsByState) {
    const OverlayCase cases[] = {
        {"running level", false, false, false, false, false, false, false, false, false},
        {"victory", true, true, false, false, false, true, true, false, true},
        {"defeat", true, false, false, false, false, true, true, true, true},
        {"defeat in the final level", true, false, true, false, false, true, true, true, true},
        {"finish dialogue running", true, true, false, false, true, false, false, false, false},
        {"paused", false, false, false, true, false, true, true, false, true},
        {"paused in a dialogue", false, false, false, true, true, true, true, false, true},
    };
    const std::vector<DialogueLine> lines = {{"Hello", std::nullopt}};
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayState play;
        play.over = c.over;
        play.won = c.won;
        PlayFlow flow;
        flow.final_level = c.final_level;
        flow.paused = c.paused;
        if (c.dialogue_running) play.dialogue = {lines, 5, false};
        const Frame frame = draw_overlay_pass(play, flow);
        // Both probes lie outside the bands searched for text. The one in the corner shows that
        // the shade reaches the canvas's edge.
        EXPECT_TRUE(pixel_is(frame, 100, 700, c.shaded ? SHADED : LEVEL));
        EXPECT_TRUE(pixel_is(frame, 863, 0, c.shaded ? SHADED : LEVEL));
        EXPECT_EQ(text_line_at(frame, 288), c.title);
        EXPECT_EQ(text_line_at(frame, 320), c.defeat_line);
        EXPECT_EQ(text_line_at(frame, 432), c.key_lines);
        EXPECT_EQ(text_line_at(frame, 464), c.key_lines);
        // The band from 374 to 386, between the defeat line and the keys, stays empty in every
        // state.
        EXPECT_FALSE(text_line_at(frame, 380));
    }
}

// Whether the band around line centre y differs anywhere between two frames.
bool line_differs(const Frame& a, const Frame& b, int y) {
    for (int row = y - 6; row <= y + 6; row++) {
        for (int x = 0; x < 864; x++) {
            // Zero tolerance and the full width catch even a small change of wording, where
            // text_line_at only tells whether there is text.
            if (!same_rgb(a.at(x, row), b.at(x, row), 0)) return true;
        }
    }
    return false;
}

// Played from the editor, the lines of the keys that leave the level say they go back to
// it; the title, the defeat line and retry are the game's.
TEST(Overlays, FromTheEditorTheWaysOutSayTheyGoBack) {
    const struct {
        const char* name;
        bool over, won, paused;
        bool first_key_line_differs;  // Enter's; Escape's or Backspace's is the second
    } cases[] = {
        {"victory", true, true, false, true},
        {"defeat", true, false, false, false},
        {"paused", false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayState play;
        play.over = c.over;
        play.won = c.won;
        PlayFlow flow;
        flow.paused = c.paused;
        // Both frames come from the same play and flow, so from_editor alone can account for a
        // difference.
        const Frame game = draw_overlay_pass(play, flow);
        const Frame here = draw_overlay_pass(play, flow, true);
        EXPECT_FALSE(line_differs(game, here, 288));
        EXPECT_FALSE(line_differs(game, here, 320));
        // Enter leaves the level only after a victory, so only there does the first key line
        // change. The second one changes in all three states.
        EXPECT_EQ(line_differs(game, here, 432), c.first_key_line_differs);
        EXPECT_TRUE(line_differs(game, here, 464));
        // A line that had vanished would also count as different, so this checks that the editor's
        // version is really there.
        EXPECT_TRUE(text_line_at(here, 464));
    }
}

TEST(Ending, TheLevelFadesToBlackThenThePictureComesUpFromBlack) {
    const Assets& assets = test_assets();
    const int probes[][2] = {{10, 10}, {432, 432}, {200, 800}, {700, 830}, {432, 780}};
    const struct {
        bool ending_shown;
        // The cases follow the ending in time: alpha rises to 255 over the level, the picture
        // takes its place while all is black, then alpha falls to 0.
        uint8_t fade_alpha;
    } cases[] = {{false, 0}, {false, 90}, {false, 255}, {true, 255}, {true, 120}, {true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.ending_shown ? "picture" : "fade-out") << ", alpha "
                                        << int(c.fade_alpha));
        PlayState play;
        // The level is won just as in the "victory" case above, yet at alpha 0 the plain LEVEL
        // colour is expected: in the final level neither shade nor texts come up.
        play.over = play.won = true;
        const PlayFlow flow = {.final_level = true,
                               .can_pause = false,
                               .ending_shown = c.ending_shown,
                               .fade_alpha = c.fade_alpha,
                               .pending_action = {}};
        const Frame frame = draw_overlay_pass(play, flow);
        for (const auto& p : probes) {
            const int x = p[0], y = p[1];
            Color below = LEVEL;
            if (c.ending_shown) {
                // The thanks layer lies over the photo. Both are read at the pixel's own
                // coordinates, so the picture must be drawn unscaled from the canvas's top left
                // corner.
                below =
                    blend_over(texel(assets.ending_photo, x, y), texel(assets.thanks_layer, x, y));
            }
            // The fade goes on last, over level or picture alike. At alpha 90 the level's red of
            // 200 drops to about 200 * 165 / 255 = 129.
            EXPECT_TRUE(pixel_is(frame, x, y, blend_over(below, {0, 0, 0, c.fade_alpha})));
        }
    }
}

}  // namespace
