#include "devices/pad_mapping.h"

#include "sim/input.h"

namespace {

struct PadBinding {
    PadButton button;
    Key key;
};

// The same on every screen. The left face button stands for Space, so the kitty can strike
// with its claws (the nibly jumps with it as with Space).
constexpr PadBinding ALWAYS[] = {
    {PadButton::dpad_left, Key::left},
    {PadButton::dpad_right, Key::right},
    {PadButton::dpad_up, Key::up},
    {PadButton::dpad_down, Key::down},
    {PadButton::face_left, Key::space},
    {PadButton::left_shoulder, Key::left_shift},
    {PadButton::right_shoulder, Key::right_shift},
    {PadButton::start, Key::escape},
    {PadButton::back, Key::backspace},
};

constexpr PadBinding PLAYING[] = {{PadButton::face_down, Key::pad_a}};

constexpr PadBinding MENU[] = {
    {PadButton::face_down, Key::enter},
    {PadButton::face_right, Key::escape},
};

template <typename Bindings>
uint16_t keys_of(const PadState& pad, const Bindings& bindings) {
    uint16_t held = 0;
    for (const PadBinding& binding : bindings) {
        if (is_down(pad, binding.button)) held |= key_bit(binding.key);
    }
    return held;
}

}  // namespace

uint16_t pad_keys_held(const PadState& pad, PadContext context) {
    uint16_t held = keys_of(pad, ALWAYS);
    held |= context == PadContext::playing ? keys_of(pad, PLAYING) : keys_of(pad, MENU);
    // The stick walks and climbs as the d-pad does once it leans past the dead zone.
    if (pad.stick_x < -STICK_DEAD_ZONE) held |= key_bit(Key::left);
    if (pad.stick_x > STICK_DEAD_ZONE) held |= key_bit(Key::right);
    if (pad.stick_y < -STICK_DEAD_ZONE) held |= key_bit(Key::up);
    if (pad.stick_y > STICK_DEAD_ZONE) held |= key_bit(Key::down);
    return held;
}
