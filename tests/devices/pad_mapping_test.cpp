/*
 * Checks two pure mappings from device state to what the game reads: a gamepad's buttons and stick
 * to a set of held keys, and three keyboard flags to the fullscreen switch. No device is needed,
 * because small helpers build the pad state and the expected key bits by hand. Each table row then
 * goes through the mapping once, in the context of play or of a menu, and the whole bit set is
 * compared, so a surplus key fails a row just as a missing one does.
 */
#include "devices/pad_mapping.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "devices/fullscreen_chord.h"
#include "sim/input.h"

namespace {

// ORs the buttons into one mask, so their order and any repeats make no difference. The stick
// stays as PadState's defaults leave it.
PadState buttons(std::initializer_list<PadButton> down) {
    PadState pad;
    for (PadButton button : down)
        pad.down |= pad_bit(button);
    return pad;
}

// Negative x is left and negative y is up, as the stick rows of the table expect.
PadState stick(float x, float y) {
    return {.down = 0, .stick_x = x, .stick_y = y};
}

// Builds the expected mask from key names; an empty list gives 0, meaning no key held.
uint16_t keys(std::initializer_list<Key> held) {
    uint16_t bits = 0;
    for (Key key : held)
        bits |= key_bit(key);
    return bits;
}

struct PadCase {
    std::string name;
    PadState pad;
    PadContext context;
    uint16_t expected;
};

constexpr PadContext PLAYING = PadContext::playing;
constexpr PadContext MENU = PadContext::menu;

}  // namespace

// The context changes only the face buttons' rows: the lower one is pad_a in play and Enter on a
// menu, the right one nothing in play and Escape on a menu. The dead zone's edge belongs to the
// dead zone, so 0.25 holds nothing and 0.26 holds a key. Each axis is judged alone: (1, -0.2) is
// right without up, while (0.7, 0.7) is right and down together.
TEST(PadMapping, ButtonsAndStickAsKeys) {
    const PadCase cases[] = {
        {"nothing down", {}, PLAYING, 0},
        {"d-pad walks", buttons({PadButton::dpad_left}), PLAYING, keys({Key::left})},
        {"d-pad right", buttons({PadButton::dpad_right}), PLAYING, keys({Key::right})},
        {"d-pad climbs", buttons({PadButton::dpad_up}), PLAYING, keys({Key::up})},
        {"d-pad down", buttons({PadButton::dpad_down}), PLAYING, keys({Key::down})},
        {"lower face jumps in play", buttons({PadButton::face_down}), PLAYING, keys({Key::pad_a})},
        {"lower face is Enter on a screen that asks", buttons({PadButton::face_down}), MENU,
         keys({Key::enter})},
        {"right face does nothing in play", buttons({PadButton::face_right}), PLAYING, 0},
        {"right face is Escape on a screen that asks", buttons({PadButton::face_right}), MENU,
         keys({Key::escape})},
        {"left face is Space (the kitty's claws)", buttons({PadButton::face_left}), PLAYING,
         keys({Key::space})},
        {"shoulders are the Shift keys",
         buttons({PadButton::left_shoulder, PadButton::right_shoulder}), PLAYING,
         keys({Key::left_shift, Key::right_shift})},
        {"Start is Escape in play", buttons({PadButton::start}), PLAYING, keys({Key::escape})},
        {"Start is Escape on the pause", buttons({PadButton::start}), MENU, keys({Key::escape})},
        {"back is Backspace", buttons({PadButton::back}), MENU, keys({Key::backspace})},
        {"a long jump: shoulder, right and jump together",
         buttons({PadButton::right_shoulder, PadButton::dpad_right, PadButton::face_down}), PLAYING,
         keys({Key::right_shift, Key::right, Key::pad_a})},
        // The stick counts only past a quarter of its travel, on each axis alone.
        {"stick at rest", stick(0, 0), PLAYING, 0},
        {"stick inside the dead zone", stick(0.24f, -0.24f), PLAYING, 0},
        {"stick on the dead zone's edge", stick(-0.25f, 0.25f), PLAYING, 0},
        {"stick just past it, right", stick(0.26f, 0), PLAYING, keys({Key::right})},
        {"stick just past it, left", stick(-0.26f, 0), PLAYING, keys({Key::left})},
        {"stick up", stick(0, -1), PLAYING, keys({Key::up})},
        {"stick down", stick(0, 1), MENU, keys({Key::down})},
        {"stick leaning down and right", stick(0.7f, 0.7f), MENU, keys({Key::right, Key::down})},
        {"stick leaning right, a little up", stick(1, -0.2f), PLAYING, keys({Key::right})},
    };
    for (const PadCase& c : cases) {
        EXPECT_EQ(pad_keys_held(c.pad, c.context), c.expected) << c.name;
    }
}

// Keys the pad never stands for: the replays and the solver keep their own.
TEST(PadMapping, EveryButtonAtOnceStaysWithinTheKeys) {
    PadState all;
    // Sets all sixteen low bits, including any that no button uses, so a stray bit must not turn
    // into a key either.
    all.down = 0xffff;
    all.stick_x = 1;
    all.stick_y = 1;
    // One bit for each key, from bit 0 up. The mask must fit sixteen bits, so KEY_COUNT may not
    // pass 16.
    const uint16_t every_key = uint16_t((1u << KEY_COUNT) - 1);
    EXPECT_EQ(pad_keys_held(all, PLAYING) & ~every_key, 0);
    EXPECT_EQ(pad_keys_held(all, MENU) & ~every_key, 0);
    // In play the lower face button jumps and is not Enter; on a menu it is Enter only.
    EXPECT_FALSE(pad_keys_held(all, PLAYING) & key_bit(Key::enter));
    EXPECT_FALSE(pad_keys_held(all, MENU) & key_bit(Key::pad_a));
}

// F11 is enough by itself, with or without Alt. Enter needs Alt held at the same time, and Alt
// alone does nothing.
TEST(FullscreenChord, F11OrAltEnter) {
    struct Case {
        FullscreenKeys keys;
        bool switches;
    };
    const Case cases[] = {
        {{.f11_pressed = true, .enter_pressed = false, .alt_held = false}, true},
        {{.f11_pressed = true, .enter_pressed = false, .alt_held = true}, true},
        {{.f11_pressed = false, .enter_pressed = true, .alt_held = true}, true},
        {{.f11_pressed = false, .enter_pressed = true, .alt_held = false}, false},
        {{.f11_pressed = false, .enter_pressed = false, .alt_held = true}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        // A failure prints the three flags as digits in the order F11, Enter, Alt, so 011 is
        // Alt+Enter.
        EXPECT_EQ(asks_fullscreen_switch(c.keys), c.switches)
            << c.keys.f11_pressed << c.keys.enter_pressed << c.keys.alt_held;
    }
}
