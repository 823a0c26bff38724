#include "shell/sample_play_input.h"

#include "devices/sample_pad.h"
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

// The keys the pad held in the previous frame.
uint16_t pad_held_before = 0;

}  // namespace

InputFrame sample_play_input(PadContext context) {
    InputFrame input;
    for (const KeyBinding& binding : KEYBOARD) {
        if (IsKeyDown(binding.raylib_key)) input.held |= key_bit(binding.key);
        if (IsKeyPressed(binding.raylib_key)) input.pressed |= key_bit(binding.key);
    }
    // Alt+Enter switches the window to fullscreen and does nothing else.
    if (alt_held()) {
        input.held &= uint16_t(~key_bit(Key::enter));
        input.pressed &= uint16_t(~key_bit(Key::enter));
    }
    const uint16_t pad_held = pad_keys_held(sample_pad(), context);
    input.held |= pad_held;
    input.pressed |= uint16_t(pad_held & ~pad_held_before);
    pad_held_before = pad_held;
    input.focus_lost = focus_lost_this_frame();
    return input;
}
