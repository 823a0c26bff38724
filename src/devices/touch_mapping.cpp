#include "devices/touch_mapping.h"

#include <algorithm>

#include "sim/input.h"

namespace {

constexpr Key KEY_OF[TOUCH_BUTTON_COUNT] = {
    Key::left,        // left
    Key::right,       // right
    Key::space,       // jump (the kitty's claws)
    Key::left_shift,  // shift: the long and the high jump
    Key::enter,       // enter
    Key::escape,      // pause
};

// A button's edge is a part of the window's shorter side, within what a thumb can hit and
// what keeps both corner clusters clear of the level select's boxes.
constexpr float EDGE_PART = 0.15f;
constexpr float MIN_EDGE = 40;
constexpr float MAX_EDGE = 96;

// Where each button sits in its corner's two-by-two grid of slots.
struct Slot {
    bool right_corner;  // the bottom-right corner, else the bottom-left
    int column;         // counted from the window's side
    int row;            // counted from the window's bottom
};
constexpr Slot SLOTS[TOUCH_BUTTON_COUNT] = {
    {false, 0, 0},  // left: under the left thumb
    {false, 1, 0},  // right
    {true, 0, 0},   // jump: under the right thumb
    {true, 1, 0},   // shift, beside jump: both at once for the long jump
    {true, 0, 1},   // enter, above jump
    {false, 0, 1},  // pause, above left
};

bool inside(const TouchRect& r, TouchPoint p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

}  // namespace

TouchRect touch_button_rect(TouchButton button, float w, float h) {
    const float edge = std::clamp(std::min(w, h) * EDGE_PART, MIN_EDGE, MAX_EDGE);
    const float gap = edge / 4;
    const Slot slot = SLOTS[static_cast<int>(button)];
    const float from_side = gap + float(slot.column) * (edge + gap);
    const float x = slot.right_corner ? w - from_side - edge : from_side;
    const float y = h - gap - edge - float(slot.row) * (edge + gap);
    return {x, y, edge, edge};
}

namespace {

uint8_t buttons_under(TouchPoint p, float w, float h) {
    uint8_t under = 0;
    for (int b = 0; b < TOUCH_BUTTON_COUNT; b++) {
        const auto button = static_cast<TouchButton>(b);
        if (inside(touch_button_rect(button, w, h), p)) under |= touch_bit(button);
    }
    return under;
}

}  // namespace

uint8_t touch_buttons_held(const TouchState& touch, float w, float h) {
    uint8_t held = 0;
    for (int i = 0; i < touch.count; i++)
        held |= buttons_under(touch.points[i], w, h);
    return held;
}

uint16_t touch_keys_held(const TouchState& touch, float w, float h, TouchTaps taps) {
    uint16_t keys = 0;
    for (int i = 0; i < touch.count; i++) {
        const uint8_t buttons = buttons_under(touch.points[i], w, h);
        if (buttons == 0 && taps == TouchTaps::enter) keys |= key_bit(Key::enter);
        for (int b = 0; b < TOUCH_BUTTON_COUNT; b++) {
            if (buttons & touch_bit(static_cast<TouchButton>(b))) keys |= key_bit(KEY_OF[b]);
        }
    }
    return keys;
}

bool touch_buttons_shown(bool shown_before, bool touch_started, bool key_or_pad_used) {
    if (touch_started) return true;
    return shown_before && !key_or_pad_used;
}
