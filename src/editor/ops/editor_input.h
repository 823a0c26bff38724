#pragma once
// One frame of the editor's input, sampled once by the window code. The editor's
// operations read only this record, never the devices, so a whole frame runs headless.

#include <array>
#include <cstdint>
#include <string>

#include "sim/vec2.h"

// Every key the editor reads (the last is `end`; the window's keys for them are in
// editor_key_table.h). The first 36 are the brush keys in the order they are
// tested (column by column through the keyboard: grave and the digits, then the letters).
enum class EditorKey : uint8_t {
    grave,
    one,
    two,
    three,
    four,
    five,
    six,
    seven,
    eight,
    nine,
    zero,
    q,
    w,
    e,
    r,
    t,
    y,
    u,
    i,
    o,
    p,
    a,
    s,
    d,
    f,
    g,
    h,
    j,
    k,
    l,
    z,
    x,
    c,
    v,
    b,
    n,
    up,
    left,
    down,
    right,
    left_shift,
    right_shift,
    minus,
    equal,
    backspace,
    enter,
    tab,
    left_control,
    right_control,
    f1,
    f2,
    f5,
    f6,
    delete_key,
    escape,
    f3,
    home,
    end,
};
constexpr int EDITOR_KEY_COUNT = int(EditorKey::end) + 1;
static_assert(EDITOR_KEY_COUNT <= 64, "the input keeps a bit per key in 64 bits");

// Characters typed in one frame that reach the editor: a fast typist makes one or two.
constexpr int EDITOR_TYPED_MAX = 4;

struct EditorInput {
    Vec2 mouse;                  // window pixels
    bool left_button = false;    // held during this frame
    uint64_t held = 0;           // bit per EditorKey: down during this frame
    uint64_t pressed = 0;        // bit per EditorKey: went down in this frame
    Vec2 mouse_moved = {};       // window pixels since the last frame
    bool right_pressed = false;  // went down in this frame
    bool middle_button = false;  // held during this frame
    float wheel = 0;             // wheel steps in this frame: positive away from the user
    std::string clipboard = {};  // the system clipboard's text, read only in a frame that
                                 // pastes (see pastes_clipboard); empty when it has none
    Vec2 window_size = {};       // window pixels, where the panels are laid out
    // The characters typed in this frame (Unicode code points), for the properties panel's
    // text fields; more in one frame than fit are dropped.
    std::array<char32_t, EDITOR_TYPED_MAX> typed = {};
    uint8_t typed_count = 0;
};

constexpr uint64_t editor_key_bit(EditorKey key) {
    return uint64_t(1) << static_cast<int>(key);
}
inline bool is_held(const EditorInput& in, EditorKey key) {
    return in.held & editor_key_bit(key);
}
inline bool is_pressed(const EditorInput& in, EditorKey key) {
    return in.pressed & editor_key_bit(key);
}
inline bool shift_held(const EditorInput& in) {
    return is_held(in, EditorKey::left_shift) || is_held(in, EditorKey::right_shift);
}
// While Ctrl is held the letter and digit keys are commands only (undo, redo).
inline bool control_held(const EditorInput& in) {
    return is_held(in, EditorKey::left_control) || is_held(in, EditorKey::right_control);
}
