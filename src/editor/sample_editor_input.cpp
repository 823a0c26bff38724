#include "editor/sample_editor_input.h"

#include <array>

#include "devices/window_mode.h"
#include "editor/editor_keys.h"
#include "raylib.h"

namespace {

// raylib's key for each EditorKey, in the enumeration's order, kept as a table.
// clang-format off
constexpr std::array<KeyboardKey, EDITOR_KEY_COUNT> RAYLIB_KEYS{
    KEY_GRAVE, KEY_ONE,   KEY_TWO,       KEY_THREE, KEY_FOUR,  KEY_FIVE,       KEY_SIX,
    KEY_SEVEN, KEY_EIGHT, KEY_NINE,      KEY_ZERO,  KEY_Q,     KEY_W,          KEY_E,
    KEY_R,     KEY_T,     KEY_Y,         KEY_U,     KEY_I,     KEY_O,          KEY_P,
    KEY_A,     KEY_S,     KEY_D,         KEY_F,     KEY_G,     KEY_H,          KEY_J,
    KEY_K,     KEY_L,     KEY_Z,         KEY_X,     KEY_C,     KEY_V,          KEY_B,
    KEY_N,     KEY_UP,    KEY_LEFT,      KEY_DOWN,  KEY_RIGHT, KEY_LEFT_SHIFT, KEY_RIGHT_SHIFT,
    KEY_MINUS, KEY_EQUAL, KEY_BACKSPACE, KEY_ENTER, KEY_TAB,   KEY_LEFT_CONTROL, KEY_RIGHT_CONTROL, KEY_F1,
    KEY_F2,    KEY_F5,    KEY_F6,        KEY_DELETE, KEY_ESCAPE, KEY_F3, KEY_HOME, KEY_END,
};
// clang-format on

}  // namespace

EditorInput sample_editor_input() {
    EditorInput in;
    const Vector2 mouse = GetMousePosition();
    in.mouse = {mouse.x, mouse.y};
    const Vector2 moved = GetMouseDelta();
    in.mouse_moved = {moved.x, moved.y};
    in.left_button = IsMouseButtonDown(MOUSE_BUTTON_LEFT);
    in.right_pressed = IsMouseButtonPressed(MOUSE_BUTTON_RIGHT);
    in.middle_button = IsMouseButtonDown(MOUSE_BUTTON_MIDDLE);
    in.wheel = GetMouseWheelMove();
    in.window_size = {float(GetScreenWidth()), float(GetScreenHeight())};
    // The whole queue is read, so characters never pile up for a later frame.
    for (int typed = GetCharPressed(); typed != 0; typed = GetCharPressed()) {
        if (in.typed_count < EDITOR_TYPED_MAX) in.typed[in.typed_count++] = char32_t(typed);
    }
    for (int i = 0; i < EDITOR_KEY_COUNT; ++i) {
        const uint64_t bit = editor_key_bit(EditorKey(i));
        if (IsKeyDown(RAYLIB_KEYS[i])) in.held |= bit;
        if (IsKeyPressed(RAYLIB_KEYS[i])) in.pressed |= bit;
    }
    // Alt+Enter switches the window to fullscreen and does not save.
    if (alt_held()) {
        in.held &= ~editor_key_bit(EditorKey::enter);
        in.pressed &= ~editor_key_bit(EditorKey::enter);
    }
    // Only when pasting: reading another program's clipboard can wait on that program.
    if (pastes_clipboard(in)) {
        if (const char* text = GetClipboardText()) in.clipboard = text;
    }
    return in;
}
