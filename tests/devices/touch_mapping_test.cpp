/*
 * Checks the on-screen touch buttons: where they lie in a window, which of them a screen offers,
 * which keys the fingers on them hold, and when they are shown. Most tests take a button's
 * rectangle from the layout, put a finger at its centre and send that through the mapping, so they
 * hold for any window size without fixed coordinates. One test pins exact pixels at 864 x 864
 * instead. The layout tests then make sure that buttons do not cover each other, the level boxes
 * or, on a phone, the picture; the mapping tests lean on this, since a finger at one button's
 * centre must not reach another.
 */
#include "devices/touch_mapping.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "level/catalogue.h"
#include "render/canvas.h"
#include "shell/level_select_layout.h"
#include "sim/input.h"

namespace {

// Tests pick some entries of SIZES by position: 0 and 1 must stay the two phones.
struct WindowSize {
    const char* name;
    float w, h;
};

// A phone held upright and sideways, the game's own window, a wide desktop window, a small
// square window and a tablet.
constexpr WindowSize SIZES[] = {
    {"phone portrait", 390, 844}, {"phone landscape", 844, 390}, {"square", 864, 864},
    {"wide", 1296, 864},          {"small", 200, 200},           {"tablet", 768, 1024},
};

// Written out by hand, so a new button has to be added here or the layout tests pass it by.
constexpr TouchButton BUTTONS[] = {TouchButton::left,  TouchButton::right, TouchButton::jump,
                                   TouchButton::shift, TouchButton::enter, TouchButton::pause,
                                   TouchButton::up,    TouchButton::down,  TouchButton::back};

// The rectangle depends on the window alone, not on the extras, so this also gives the place of a
// button that the screen does not offer. At 864 x 864 the jump button spans 744 to 840 on both
// axes, and its centre is (792, 792).
TouchPoint centre(TouchButton button, WindowSize size) {
    const TouchRect r = touch_button_rect(button, size.w, size.h);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Fills the points from the front and keeps count in step. The list must not be longer than points
// has room for; the longest one here has three fingers.
TouchState fingers(std::initializer_list<TouchPoint> points) {
    TouchState touch;
    for (TouchPoint p : points)
        touch.points[touch.count++] = p;
    return touch;
}

uint16_t keys(std::initializer_list<Key> held) {
    uint16_t bits = 0;
    for (Key key : held)
        bits |= key_bit(key);
    return bits;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x 120 and one starting at 120 are apart.
bool overlap(TouchRect a, TouchRect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace

TEST(TouchMapping, EachButtonHoldsItsKey) {
    struct Case {
        TouchButton button;
        // Up, Down and back hold nothing without the matching extras, so each row names a screen
        // on which its button exists.
        TouchExtras extras;  // a screen that offers the button
        uint16_t expected;
    };
    const Case cases[] = {
        {TouchButton::left, TouchExtras::none, keys({Key::left})},
        {TouchButton::right, TouchExtras::none, keys({Key::right})},
        {TouchButton::jump, TouchExtras::none, keys({Key::space})},
        {TouchButton::shift, TouchExtras::none, keys({Key::left_shift})},
        {TouchButton::enter, TouchExtras::none, keys({Key::enter})},
        {TouchButton::pause, TouchExtras::none, keys({Key::escape})},
        {TouchButton::up, TouchExtras::climbing, keys({Key::up})},
        {TouchButton::down, TouchExtras::climbing, keys({Key::down})},
        {TouchButton::back, TouchExtras::back, keys({Key::backspace})},
    };
    for (const WindowSize& size : SIZES) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << size.name << ", button " << int(c.button));
            const TouchState touch = fingers({centre(c.button, size)});
            // A finger on a button is that button alone, on every screen.
            EXPECT_EQ(touch_keys_held(touch, size.w, size.h, TouchTaps::ignored, c.extras),
                      c.expected);
            // Taps count as Enter here, yet the expected keys stay the same: a finger that has
            // found a button must not be taken for a tap as well.
            EXPECT_EQ(touch_keys_held(touch, size.w, size.h, TouchTaps::enter, c.extras),
                      c.expected);
            EXPECT_EQ(touch_buttons_held(touch, size.w, size.h, c.extras), touch_bit(c.button));
        }
    }
}

// The six are on every screen; Up and Down only while the kitty climbs, "back" only on the
// pause.
TEST(TouchMapping, ScreensOfferTheirButtons) {
    const uint16_t six = touch_bit(TouchButton::left) | touch_bit(TouchButton::right) |
                         touch_bit(TouchButton::jump) | touch_bit(TouchButton::shift) |
                         touch_bit(TouchButton::enter) | touch_bit(TouchButton::pause);
    // Compared for equality and not by mask, so a button offered where it should not be fails too.
    EXPECT_EQ(touch_buttons_offered(TouchExtras::none), six);
    EXPECT_EQ(touch_buttons_offered(TouchExtras::climbing),
              six | touch_bit(TouchButton::up) | touch_bit(TouchButton::down));
    EXPECT_EQ(touch_buttons_offered(TouchExtras::back), six | touch_bit(TouchButton::back));
}

// Where a screen does not offer a button, a finger there holds nothing: it is a finger off
// the buttons, Enter only where the screen takes taps.
TEST(TouchMapping, AButtonNotOfferedIsNoButton) {
    // Pairs each of the three extra buttons with both kinds of screen that lack it.
    struct Case {
        TouchButton button;
        TouchExtras extras;
    };
    const Case cases[] = {
        {TouchButton::up, TouchExtras::none},   {TouchButton::up, TouchExtras::back},
        {TouchButton::down, TouchExtras::none}, {TouchButton::down, TouchExtras::back},
        {TouchButton::back, TouchExtras::none}, {TouchButton::back, TouchExtras::climbing},
    };
    for (const WindowSize& size : SIZES) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << size.name << ", button " << int(c.button)
                                            << ", extras " << int(c.extras));
            const TouchState touch = fingers({centre(c.button, size)});
            // This also needs the layout to keep the extra buttons apart from the offered ones;
            // otherwise the finger would hold a neighbour here.
            EXPECT_EQ(touch_buttons_held(touch, size.w, size.h, c.extras), 0);
            EXPECT_EQ(touch_keys_held(touch, size.w, size.h, TouchTaps::ignored, c.extras), 0);
            // With taps taken, the same finger falls through to Enter, just as one on the bare
            // canvas does.
            EXPECT_EQ(touch_keys_held(touch, size.w, size.h, TouchTaps::enter, c.extras),
                      keys({Key::enter}));
        }
    }
}

// Each finger is looked up by itself and the keys are joined as bits, so two fingers on one button
// hold its key once. A tap off the buttons adds Enter to the keys the other fingers hold and does
// not replace them.
TEST(TouchMapping, SeveralFingersHoldSeveralKeys) {
    // The sideways phone, 844 x 390. The point (422, 195) in the rows below is its middle, which
    // is also the middle of the canvas and clear of the buttons.
    const WindowSize phone = SIZES[1];
    struct Case {
        std::string name;
        TouchState touch;
        TouchTaps taps;
        uint16_t expected;
        // Rows that leave this out are screens without Up, Down or back; only the climbing rows
        // set it.
        TouchExtras extras = TouchExtras::none;
    };
    const Case cases[] = {
        {"run and jump",
         fingers({centre(TouchButton::right, phone), centre(TouchButton::jump, phone)}),
         TouchTaps::ignored, keys({Key::right, Key::space})},
        {"a long jump to the left",
         fingers({centre(TouchButton::left, phone), centre(TouchButton::shift, phone),
                  centre(TouchButton::jump, phone)}),
         TouchTaps::ignored, keys({Key::left, Key::left_shift, Key::space})},
        {"two fingers on one button",
         fingers({centre(TouchButton::left, phone), centre(TouchButton::left, phone)}),
         TouchTaps::ignored, keys({Key::left})},
        {"no finger", fingers({}), TouchTaps::enter, 0},
        // Off the buttons a finger is Enter only where the screen asks for it.
        {"a tap on the canvas in play", fingers({{422, 195}}), TouchTaps::ignored, 0},
        {"a tap on an overlay", fingers({{422, 195}}), TouchTaps::enter, keys({Key::enter})},
        {"a tap on the overlay while walking",
         fingers({centre(TouchButton::right, phone), {422, 195}}), TouchTaps::enter,
         keys({Key::right, Key::enter})},
        {"walk into a wall and climb it",
         fingers({centre(TouchButton::right, phone), centre(TouchButton::up, phone)}),
         TouchTaps::ignored, keys({Key::right, Key::up}), TouchExtras::climbing},
        {"climb down and strike",
         fingers({centre(TouchButton::down, phone), centre(TouchButton::jump, phone)}),
         TouchTaps::ignored, keys({Key::down, Key::space}), TouchExtras::climbing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(touch_keys_held(c.touch, phone.w, phone.h, c.taps, c.extras), c.expected)
            << c.name;
    }
}

// The edges count as the button's own; the rule's figures at the game's own window size:
// buttons of 96 pixels with gaps of 24, two rows in the bottom corners and Up in a third.
TEST(TouchMapping, ButtonsAtTheGamesOwnSize) {
    struct Case {
        TouchPoint point;
        uint16_t expected;
        TouchExtras extras = TouchExtras::none;
    };
    // Left covers x 24 to 120 and y 744 to 840. Both corners (24, 744) and (120, 840) are inside,
    // and half a pixel further out is not. Right starts after the gap, at 120 + 24 = 144. Down
    // covers 624 to 720 on both axes, so (672, 672) holds nothing until the screen offers
    // climbing. Up sits one button and one gap higher, from y 504 to 600, and the space beside it,
    // above Enter, stays empty.
    const Case cases[] = {
        {{24, 744}, touch_bit(TouchButton::left)},
        {{120, 840}, touch_bit(TouchButton::left)},
        {{23.5f, 744}, 0},
        {{24, 840.5f}, 0},
        {{144, 800}, touch_bit(TouchButton::right)},
        {{72, 700}, touch_bit(TouchButton::pause)},
        {{792, 792}, touch_bit(TouchButton::jump)},
        {{672, 792}, touch_bit(TouchButton::shift)},
        {{792, 672}, touch_bit(TouchButton::enter)},
        {{672, 672}, 0},
        {{432, 432}, 0},
        {{672, 672}, touch_bit(TouchButton::down), TouchExtras::climbing},
        {{624, 720}, touch_bit(TouchButton::down), TouchExtras::climbing},
        {{624, 600}, touch_bit(TouchButton::up), TouchExtras::climbing},
        {{720, 504}, touch_bit(TouchButton::up), TouchExtras::climbing},
        {{720, 503.5f}, 0, TouchExtras::climbing},
        {{792, 552}, 0, TouchExtras::climbing},
        {{192, 672}, touch_bit(TouchButton::back), TouchExtras::back},
        {{144, 624}, touch_bit(TouchButton::back), TouchExtras::back},
        {{143.5f, 672}, 0, TouchExtras::back},
    };
    for (const Case& c : cases) {
        // The window is fixed at 864 x 864, where the canvas scale is 1, so the points can be read
        // as plain pixels.
        EXPECT_EQ(touch_buttons_held(fingers({c.point}), 864, 864, c.extras), c.expected)
            << c.point.x << ", " << c.point.y << ", extras " << int(c.extras);
    }
}

TEST(TouchLayout, ButtonsFitTheWindowApartAndClearOfTheLevelBoxes) {
    for (const WindowSize& size : SIZES) {
        SCOPED_TRACE(size.name);
        // Goes through all nine buttons, the extras included, although no screen tested here
        // offers Up, Down and back together. The layout therefore keeps them apart even if a
        // screen later does.
        for (TouchButton button : BUTTONS) {
            const TouchRect r = touch_button_rect(button, size.w, size.h);
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.width, size.w);
            EXPECT_LE(r.y + r.height, size.h);
            // A lower limit in window pixels that does not shrink with the window: it holds at 200
            // x 200 as well.
            EXPECT_GE(r.width, 40) << "too small for a thumb";
            for (TouchButton other : BUTTONS) {
                if (other == button) continue;
                EXPECT_FALSE(overlap(r, touch_button_rect(other, size.w, size.h)))
                    << int(button) << " on " << int(other);
            }
            // A tap on a level box must start that level, not press a button. The level
            // select offers no extras.
            if (!(touch_buttons_offered(TouchExtras::none) & touch_bit(button))) continue;
            for (uint32_t i = 0; i < LEVEL_COUNT; i++) {
                // The box comes from the level select's own layout for the same window, so moving
                // either the boxes or the buttons can break this check. Its fields are repacked
                // because overlap takes TouchRects.
                const Rectangle box = select_box_rect(i, size.w, size.h);
                EXPECT_FALSE(overlap(r, {box.x, box.y, box.width, box.height}))
                    << "button " << int(button) << " on box " << i;
            }
        }
    }
}

// On a phone the bars beside the square canvas are wide enough: the buttons leave the
// whole picture free.
TEST(TouchLayout, OnAPhoneTheButtonsStayInTheBars) {
    // Only the two phones: in the square windows the canvas fills everything, and the buttons have
    // to lie on the picture.
    for (const WindowSize& size : {SIZES[0], SIZES[1]}) {
        SCOPED_TRACE(size.name);
        const float s = canvas_scale(size.w, size.h);
        const Vector2 o = canvas_offset(size.w, size.h);
        // The canvas in window pixels. 864 * s is the shorter side: on the 844 x 390 phone it is
        // 390 wide and starts at (844 - 390) / 2 = 227, which leaves a bar of 227 on each side.
        const TouchRect canvas = {o.x, o.y, 864 * s, 864 * s};
        for (TouchButton button : BUTTONS) {
            // A button may touch the canvas's edge, since overlap does not count shared edges.
            EXPECT_FALSE(overlap(touch_button_rect(button, size.w, size.h), canvas)) << int(button);
        }
    }
}

// A touch that starts in this frame wins over everything else. Without one, the buttons stay as
// they were, unless a key or the pad was used, which hides them.
TEST(TouchButtons, ShowFromTheFirstTouchAndHideOnAKeyOrThePad) {
    struct Case {
        bool shown_before, touch_started, key_or_pad_used, shown;
    };
    const Case cases[] = {
        {false, false, false, false},  // nothing touched yet
        {false, true, false, true},    // the first touch
        {true, false, false, true},    // they stay between touches
        {true, false, true, false},    // a key or the pad hides them
        {false, false, true, false},
        {true, true, true, true},  // a touch in the same frame keeps them
        {false, true, true, true},
    };
    for (const Case& c : cases) {
        // The result depends only on these three flags, so the caller has to pass the last answer
        // back in as shown_before. A failure prints them as digits: 101 is shown before, no touch,
        // a key used.
        EXPECT_EQ(touch_buttons_shown(c.shown_before, c.touch_started, c.key_or_pad_used), c.shown)
            << c.shown_before << c.touch_started << c.key_or_pad_used;
    }
}
