/*
 * Samples gamepad 0 into a PadState, with one of two read_pad versions chosen at compile time.
 * Each walks a table pairing a PadButton with the platform's own button and sets the bits of those
 * held. The stick is copied as it comes; the dead zone is applied later, in pad_keys_held.
 */
#include "devices/sample_pad.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#else
#include "raylib.h"
#endif

namespace {

#ifdef __EMSCRIPTEN__

// The browser's standard mapping: the index of each button in the pad's button list.
struct StandardButton {
    PadButton button;
    int index;
};
constexpr StandardButton STANDARD[] = {
    {PadButton::face_down, 0},     {PadButton::face_right, 1},     {PadButton::face_left, 2},
    {PadButton::left_shoulder, 4}, {PadButton::right_shoulder, 5}, {PadButton::back, 8},
    {PadButton::start, 9},         {PadButton::dpad_up, 12},       {PadButton::dpad_down, 13},
    {PadButton::dpad_left, 14},    {PadButton::dpad_right, 15},
};

PadState read_pad() {
    PadState pad;
    EmscriptenGamepadEvent state;
    // Takes the snapshot that the count and status calls below read, so it must come first. Each
    // early return gives a pad at rest.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return pad;
    if (emscripten_get_num_gamepads() < 1) return pad;
    if (emscripten_get_gamepad_status(0, &state) != EMSCRIPTEN_RESULT_SUCCESS) return pad;
    if (!state.connected) return pad;
    for (const StandardButton& b : STANDARD) {
        // A pad may list fewer buttons than the table names: with numButtons 10, the d-pad entries
        // 12 to 15 are passed over and stay up.
        if (b.index < state.numButtons && state.digitalButton[b.index])
            pad.down |= pad_bit(b.button);
    }
    // Axes 0 and 1 are the left stick in the standard mapping, with down positive as in PadState,
    // so no sign changes.
    if (state.numAxes >= 2) {
        pad.stick_x = float(state.axis[0]);
        pad.stick_y = float(state.axis[1]);
    }
    return pad;
}

#else

struct RaylibButton {
    PadButton button;
    GamepadButton raylib_button;
};
constexpr RaylibButton RAYLIB[] = {
    {PadButton::face_down, GAMEPAD_BUTTON_RIGHT_FACE_DOWN},
    {PadButton::face_right, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT},
    {PadButton::face_left, GAMEPAD_BUTTON_RIGHT_FACE_LEFT},
    {PadButton::left_shoulder, GAMEPAD_BUTTON_LEFT_TRIGGER_1},
    {PadButton::right_shoulder, GAMEPAD_BUTTON_RIGHT_TRIGGER_1},
    {PadButton::back, GAMEPAD_BUTTON_MIDDLE_LEFT},
    {PadButton::start, GAMEPAD_BUTTON_MIDDLE_RIGHT},
    {PadButton::dpad_up, GAMEPAD_BUTTON_LEFT_FACE_UP},
    {PadButton::dpad_down, GAMEPAD_BUTTON_LEFT_FACE_DOWN},
    {PadButton::dpad_left, GAMEPAD_BUTTON_LEFT_FACE_LEFT},
    {PadButton::dpad_right, GAMEPAD_BUTTON_LEFT_FACE_RIGHT},
};

PadState read_pad() {
    PadState pad;
    if (!IsGamepadAvailable(0)) return pad;
    for (const RaylibButton& b : RAYLIB) {
        if (IsGamepadButtonDown(0, b.raylib_button)) pad.down |= pad_bit(b.button);
    }
    pad.stick_x = GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_X);
    pad.stick_y = GetGamepadAxisMovement(0, GAMEPAD_AXIS_LEFT_Y);
    return pad;
}

#endif

}  // namespace

PadState sample_pad() {
    return read_pad();
}
