#include "editor/screen/sample_editor_input.h"

#include "devices/window_mode.h"
#include "editor/ops/editor_keys.h"
#include "editor/screen/editor_key_table.h"
#include "raylib.h"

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
    for (const EditorKeyEntry& entry : EDITOR_KEY_TABLE) {
        const uint64_t bit = editor_key_bit(entry.key);
        if (IsKeyDown(entry.raylib_key)) in.held |= bit;
        if (IsKeyPressed(entry.raylib_key)) in.pressed |= bit;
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
