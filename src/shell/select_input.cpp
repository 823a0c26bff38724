#include "shell/select_input.h"

#include "files/utf8.h"
#include "shell/sample_play_input.h"

namespace {

// Control characters are keys, not text.
bool is_text(int c) {
    return c >= 0x20 && c != 0x7F;
}

}  // namespace

SelectInput sample_select_input(DeviceMemory& devices, bool community) {
    SelectInput input;
    // A tapped box starts its level as a click does (the browser makes the finger the
    // mouse), so a tap off the touch buttons is not Enter here.
    input.keys =
        sample_play_input(devices, PadContext::menu, TouchTaps::ignored, TouchExtras::none);
    input.mouse = GetMousePosition();
    input.mouse_down = IsMouseButtonDown(MOUSE_BUTTON_LEFT);
    input.width = float(GetScreenWidth());
    input.height = float(GetScreenHeight());
    if (!community) return input;

    input.mouse_pressed = IsMouseButtonPressed(MOUSE_BUTTON_LEFT);
    input.toggle_community =
        IsKeyPressed(KEY_TAB) || IsGamepadButtonPressed(0, GAMEPAD_BUTTON_MIDDLE_LEFT);
    for (int c = GetCharPressed(); c != 0; c = GetCharPressed()) {
        if (is_text(c)) append_utf8(input.typed, char32_t(c));
    }
    input.erase = is_pressed(input.keys, Key::backspace) || IsKeyPressedRepeat(KEY_BACKSPACE);
    input.next_sort =
        IsKeyPressed(KEY_F2) || IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_LEFT);
    input.next_character =
        IsKeyPressed(KEY_F3) || IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_UP);
    return input;
}
