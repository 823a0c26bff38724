#include "shell/sample_play_input.h"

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

InputFrame sample_play_input() {
    InputFrame input;
    for (const KeyBinding& binding : KEYBOARD) {
        if (IsKeyDown(binding.raylib_key)) input.held |= key_bit(binding.key);
        if (IsKeyPressed(binding.raylib_key)) input.pressed |= key_bit(binding.key);
    }
    if (IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN)) input.held |= key_bit(Key::pad_a);
    if (IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN)) {
        input.pressed |= key_bit(Key::pad_a);
    }
    return input;
}
