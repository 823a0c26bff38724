#include "devices/touch_mapping.h"

#include <algorithm>
#include <array>

#include "level/kind_table.h"
#include "sim/input.h"

namespace {

// A button's edge is a part of the window's shorter side, within what a thumb can hit and
// what keeps both corner clusters clear of the level select's boxes.
constexpr float EDGE_PART = 0.15f;
constexpr float MIN_EDGE = 40;
constexpr float MAX_EDGE = 96;

// Where a button sits in its corner's grid of slots: two by two, and a third row above
// Shift for Up.
struct Slot {
    bool right_corner;  // the bottom-right corner, else the bottom-left
    int column;         // counted from the window's side
    int row;            // counted from the window's bottom
};

struct TouchButtonRow {
    TouchButton kind;
    Key key;  // the key it holds down
    Slot slot;
};

constexpr std::array TOUCH_BUTTONS = {
    TouchButtonRow{TouchButton::left, Key::left, {false, 0, 0}},  // under the left thumb
    TouchButtonRow{TouchButton::right, Key::right, {false, 1, 0}},
    // the kitty's claws too; under the right thumb
    TouchButtonRow{TouchButton::jump, Key::space, {true, 0, 0}},
    // the long and the high jump, beside jump: both at once for the long jump
    TouchButtonRow{TouchButton::shift, Key::left_shift, {true, 1, 0}},
    TouchButtonRow{TouchButton::enter, Key::enter, {true, 0, 1}},    // above jump
    TouchButtonRow{TouchButton::pause, Key::escape, {false, 0, 1}},  // above left
    // Up and Down stack above Shift, which the kitty has no use for: the right thumb
    // climbs and strikes while the left one walks.
    TouchButtonRow{TouchButton::up, Key::up, {true, 1, 2}},
    TouchButtonRow{TouchButton::down, Key::down, {true, 1, 1}},  // between Shift and Up
    // beside pause: the pause shows it
    TouchButtonRow{TouchButton::back, Key::backspace, {false, 1, 1}},
};
static_assert(TOUCH_BUTTONS.size() == TOUCH_BUTTON_COUNT && rows_in_kind_order(TOUCH_BUTTONS),
              "a row per button, in the buttons' order");

constexpr uint16_t ALWAYS_OFFERED = touch_bit(TouchButton::left) | touch_bit(TouchButton::right) |
                                    touch_bit(TouchButton::jump) | touch_bit(TouchButton::shift) |
                                    touch_bit(TouchButton::enter) | touch_bit(TouchButton::pause);

bool inside(const TouchRect& r, TouchPoint p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

}  // namespace

TouchRect touch_button_rect(TouchButton button, float w, float h) {
    const float edge = std::clamp(std::min(w, h) * EDGE_PART, MIN_EDGE, MAX_EDGE);
    const float gap = edge / 4;
    const Slot slot = TOUCH_BUTTONS[size_t(button)].slot;
    const float from_side = gap + float(slot.column) * (edge + gap);
    const float x = slot.right_corner ? w - from_side - edge : from_side;
    const float y = h - gap - edge - float(slot.row) * (edge + gap);
    return {x, y, edge, edge};
}

namespace {

uint16_t buttons_under(TouchPoint p, float w, float h, uint16_t offered) {
    uint16_t under = 0;
    for (int b = 0; b < TOUCH_BUTTON_COUNT; b++) {
        const auto button = static_cast<TouchButton>(b);
        if ((offered & touch_bit(button)) && inside(touch_button_rect(button, w, h), p))
            under |= touch_bit(button);
    }
    return under;
}

}  // namespace

uint16_t touch_buttons_offered(TouchExtras extras) {
    switch (extras) {
        case TouchExtras::none:
            return ALWAYS_OFFERED;
        case TouchExtras::climbing:
            return ALWAYS_OFFERED | touch_bit(TouchButton::up) | touch_bit(TouchButton::down);
        case TouchExtras::back:
            return ALWAYS_OFFERED | touch_bit(TouchButton::back);
    }
    return ALWAYS_OFFERED;
}

uint16_t touch_buttons_held(const TouchState& touch, float w, float h, TouchExtras extras) {
    const uint16_t offered = touch_buttons_offered(extras);
    uint16_t held = 0;
    for (int i = 0; i < touch.count; i++)
        held |= buttons_under(touch.points[i], w, h, offered);
    return held;
}

uint16_t touch_keys_held(const TouchState& touch, float w, float h, TouchTaps taps,
                         TouchExtras extras) {
    const uint16_t offered = touch_buttons_offered(extras);
    uint16_t keys = 0;
    for (int i = 0; i < touch.count; i++) {
        const uint16_t buttons = buttons_under(touch.points[i], w, h, offered);
        if (buttons == 0 && taps == TouchTaps::enter) keys |= key_bit(Key::enter);
        for (int b = 0; b < TOUCH_BUTTON_COUNT; b++) {
            if (buttons & touch_bit(static_cast<TouchButton>(b)))
                keys |= key_bit(TOUCH_BUTTONS[b].key);
        }
    }
    return keys;
}

bool touch_buttons_shown(bool shown_before, bool touch_started, bool key_or_pad_used) {
    if (touch_started) return true;
    return shown_before && !key_or_pad_used;
}
