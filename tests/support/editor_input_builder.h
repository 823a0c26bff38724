#pragma once
// Editor input records built from the keys of one frame, for the tests and the fuzzers
// (no GoogleTest here).

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "editor/ops/editor_input.h"

namespace editor_input_detail {
template <typename Keys>
uint64_t bits_of(const Keys& keys) {
    uint64_t bits = 0;
    for (EditorKey key : keys)
        bits |= editor_key_bit(key);
    return bits;
}
template <typename Pressed, typename Held>
EditorInput input_of(const Pressed& pressed, const Held& held, Vec2 mouse) {
    EditorInput in;
    in.mouse = mouse;
    in.pressed = bits_of(pressed);
    in.held = in.pressed | bits_of(held);
    return in;
}
}  // namespace editor_input_detail

// A frame in which `pressed` go down (and are held), `held` are held down from earlier
// frames, with the mouse at `mouse` (window coordinates) and its button up.
inline EditorInput editor_input(std::initializer_list<EditorKey> pressed,
                                std::initializer_list<EditorKey> held = {}, Vec2 mouse = {}) {
    return editor_input_detail::input_of(pressed, held, mouse);
}
inline EditorInput editor_input(const std::vector<EditorKey>& pressed,
                                const std::vector<EditorKey>& held = {}, Vec2 mouse = {}) {
    return editor_input_detail::input_of(pressed, held, mouse);
}

// `frame` with `key` pressed while Ctrl is held: Ctrl+Z undoes, Ctrl+Y redoes.
inline EditorInput with_ctrl_pressed(EditorInput frame, EditorKey key) {
    frame.pressed |= editor_key_bit(key);
    frame.held |= editor_key_bit(key) | editor_key_bit(EditorKey::left_control);
    return frame;
}
