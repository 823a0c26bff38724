/*
 * Merges the keyboard, the pad and the fingers into one InputFrame of key bits. The keyboard's
 * presses come from raylib; the pad and the touch keys report only what is held, so their presses
 * are found by comparing with the bits DeviceMemory kept from the call before. The touch panel's
 * state is updated on the way.
 */
#include "shell/sample_play_input.h"

#include "devices/pixel_density.h"
#include "devices/sample_pad.h"
#include "devices/sample_touch.h"
#include "devices/window_focus.h"
#include "devices/window_mode.h"
#include "raylib.h"

namespace {

struct KeyBinding {
    Key key;
    KeyboardKey raylib_key;
};

constexpr KeyBinding KEYBOARD[] = {
    {Key::left, KEY_LEFT},
    {Key::right, KEY_RIGHT},
    {Key::up, KEY_UP},
    {Key::down, KEY_DOWN},
    {Key::space, KEY_SPACE},
    {Key::left_shift, KEY_LEFT_SHIFT},
    {Key::right_shift, KEY_RIGHT_SHIFT},
    {Key::enter, KEY_ENTER},
    {Key::escape, KEY_ESCAPE},
    {Key::backspace, KEY_BACKSPACE},
};

}  // namespace

InputFrame sample_play_input(DeviceMemory& memory, PadContext context, TouchTaps taps,
                             TouchExtras extras) {
    InputFrame input;
    for (const KeyBinding& binding : KEYBOARD) {
        if (IsKeyDown(binding.raylib_key)) input.held |= key_bit(binding.key);
        if (IsKeyPressed(binding.raylib_key)) input.pressed |= key_bit(binding.key);
    }
    // Alt+Enter switches the window to fullscreen and does nothing else.
    if (alt_held()) {
        // Clears the keyboard's Enter alone: the pad's and the fingers' keys are merged in further
        // down.
        input.held &= uint16_t(~key_bit(Key::enter));
        input.pressed &= uint16_t(~key_bit(Key::enter));
    }
    const uint16_t pad_held = pad_keys_held(sample_pad(), context);
    // input.pressed holds only the keyboard's presses at this point, so a touch does not count as
    // key or pad use. The comparison must come before pad_held_before is overwritten.
    const bool key_or_pad_used = input.pressed != 0 || (pad_held & ~memory.pad_held_before) != 0;
    memory.pad_held_before = pad_held;

    // The buttons are laid out in points; the page gives the fingers in points too.
    const float density = pixels_per_point();
    const float w = float(GetScreenWidth()) / density, h = float(GetScreenHeight()) / density;
    const TouchState touch = sample_touch();
    TouchPanel& panel = memory.touch;
    panel.shown = touch_buttons_shown(panel.shown, touch.started, key_or_pad_used);
    panel.offered = touch_buttons_offered(extras);
    panel.held = touch_buttons_held(touch, w, h, extras);

    const uint16_t devices_held = pad_held | touch_keys_held(touch, w, h, taps, extras);
    input.held |= devices_held;
    // With 0b011 held now and 0b001 before, only 0b010 is pressed. Pad and fingers share one mask,
    // so a key passing from one to the other without a gap is not pressed again.
    input.pressed |= uint16_t(devices_held & ~memory.devices_held_before);
    memory.devices_held_before = devices_held;
    input.focus_lost = focus_lost_this_frame();
    return input;
}
