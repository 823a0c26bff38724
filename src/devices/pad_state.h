#pragma once
// The first gamepad as sampled once a frame: which buttons are down and where the left
// stick points. Filled from raylib on the desktop and from the browser's gamepad API on the
// web page; the game reads the pad only through this record.

#include <cstdint>

// The buttons the game uses, named by their place on the pad (the lower face button is
// A on some makers' pads and a cross on others').
enum class PadButton : uint8_t {
    face_down,
    face_right,
    face_left,
    left_shoulder,
    right_shoulder,
    back,
    start,
    dpad_up,
    dpad_down,
    dpad_left,
    dpad_right,
};

struct PadState {
    uint16_t down = 0;  // bit per PadButton
    float stick_x = 0;  // left stick: -1 left .. 1 right
    float stick_y = 0;  // left stick: -1 up .. 1 down
};

constexpr uint16_t pad_bit(PadButton button) {
    return uint16_t(1u << static_cast<int>(button));
}
inline bool is_down(const PadState& pad, PadButton button) {
    return pad.down & pad_bit(button);
}
