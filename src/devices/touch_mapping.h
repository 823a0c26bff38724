#pragma once
// The touch buttons as the keys the game already reads: the simulation, the replays and the
// solver see only the input record, whichever device held a key. The buttons sit in the
// window's bottom corners, in the letterbox bars when they are wide enough and over the
// canvas's edges when not, clear of the level select's boxes. Six of them are always
// there; the others show only where they mean something.

#include <cstdint>

#include "devices/touch_state.h"

enum class TouchButton : uint8_t {
    left,
    right,
    jump,
    shift,
    enter,
    pause,
    up,    // climbing, for a kitty in play
    down,  // climbing
    back,  // Backspace: from the pause back to the level select
};
constexpr int TOUCH_BUTTON_COUNT = int(TouchButton::back) + 1;

// The buttons a screen offers beyond the six that every screen has.
enum class TouchExtras : uint8_t {
    none,
    climbing,  // Up and Down, while a level of the kitty runs
    back,      // "back", while paused
};

// What a finger off the buttons means on the screen of the moment.
enum class TouchTaps : uint8_t {
    ignored,  // in play, and on the level select, where the boxes take their own taps
    enter,    // a dialogue, the pause or an overlay: a tap acts as Enter
};

struct TouchRect {
    float x;
    float y;
    float width;
    float height;
};

// Button `button`'s square in a window of w x h pixels.
TouchRect touch_button_rect(TouchButton button, float w, float h);

// The buttons on screen with `extras`, as bits of TouchButton.
uint16_t touch_buttons_offered(TouchExtras extras);

// The offered buttons under a finger, as bits of TouchButton.
uint16_t touch_buttons_held(const TouchState& touch, float w, float h, TouchExtras extras);

// The keys the fingers hold down this frame, as bits of Key (sim/input.h). A finger where
// a button is not offered is off the buttons.
uint16_t touch_keys_held(const TouchState& touch, float w, float h, TouchTaps taps,
                         TouchExtras extras);

// The buttons show from the first touch and hide again when a key or the gamepad is used.
bool touch_buttons_shown(bool shown_before, bool touch_started, bool key_or_pad_used);

constexpr uint16_t touch_bit(TouchButton button) {
    return uint16_t(1u << static_cast<int>(button));
}
