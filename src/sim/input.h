#pragma once
// One frame of input, sampled once by the shell (or read from a replay script). The
// simulation and the play-frame logic read only this record, never the devices.

#include <cstdint>

enum class Key : uint8_t {
    left,
    right,
    up,
    down,
    space,
    left_shift,
    right_shift,
    enter,
    escape,
    backspace,
    pad_a,  // the first gamepad's lower right-face button
};
constexpr int KEY_COUNT = int(Key::pad_a) + 1;
static_assert(KEY_COUNT <= 16, "a bit per key in the input record's words");

struct InputFrame {
    uint16_t held = 0;     // bit per Key: down during this frame
    uint16_t pressed = 0;  // bit per Key: went down in this frame
    // The player left the window (or the page) since the last frame. Read by the shell's
    // flow only, which pauses as Escape would; the simulation never reads it.
    bool focus_lost = false;
};

constexpr uint16_t key_bit(Key key) {
    return uint16_t(1u << static_cast<int>(key));
}
inline bool is_held(const InputFrame& in, Key key) {
    return in.held & key_bit(key);
}
inline bool is_pressed(const InputFrame& in, Key key) {
    return in.pressed & key_bit(key);
}

// The frame that follows `previous_held` with `held` down: a key is pressed in the frame
// in which it goes down.
inline InputFrame input_after(uint16_t previous_held, uint16_t held) {
    return {held, uint16_t(held & ~previous_held)};
}

// Sounds a step asks the shell to start.
struct FrameSounds {
    bool jump = false;
    bool talk = false;
};
