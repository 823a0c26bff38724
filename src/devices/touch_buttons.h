#pragma once
// The touch buttons, one row each: the key it holds, its place in its corner of the window,
// and what its face shows. The mapping of fingers to keys and the drawing both read it.

#include <cstdint>
#include <iterator>

#include "sim/input.h"

enum class TouchButton : uint8_t {
    left,
    right,
    jump,
    shift,
    enter,
    pause,
    up,    // climbing, for a kitty in play
    down,  // climbing
    back,  // Backspace: from the pause back to the level select
};

// Where a button sits in its corner's grid of slots: two by two, and a third row above
// Shift for Up.
struct TouchSlot {
    bool right_corner;  // the bottom-right corner, else the bottom-left
    int column;         // counted from the window's side
    int row;            // counted from the window's bottom
};

// What a button's face shows.
enum class TouchMark : uint8_t {
    label,  // its word
    arrow,  // an arrow head pointing its way
    pause,  // two bars
};

struct TouchButtonRow {
    TouchButton button;
    Key key;
    TouchSlot slot;
    TouchMark mark;
    const char* label = nullptr;  // with TouchMark::label
    int8_t arrow_dx = 0;          // with TouchMark::arrow: one of the four unit steps
    int8_t arrow_dy = 0;
};

inline constexpr TouchButtonRow TOUCH_BUTTONS[] = {
    // Under the left thumb: walking, and pause above it.
    {TouchButton::left, Key::left, {false, 0, 0}, TouchMark::arrow, nullptr, -1, 0},
    {TouchButton::right, Key::right, {false, 1, 0}, TouchMark::arrow, nullptr, 1, 0},
    // Under the right thumb: jump (the kitty's claws) with Shift beside it, both at once
    // for the long jump, and Enter above jump.
    {TouchButton::jump, Key::space, {true, 0, 0}, TouchMark::label, "Jump"},
    {TouchButton::shift, Key::left_shift, {true, 1, 0}, TouchMark::label, "Shift"},
    {TouchButton::enter, Key::enter, {true, 0, 1}, TouchMark::label, "Enter"},
    {TouchButton::pause, Key::escape, {false, 0, 1}, TouchMark::pause},
    // Up and Down stack above Shift, which the kitty has no use for: the right thumb
    // climbs and strikes while the left one walks.
    {TouchButton::up, Key::up, {true, 1, 2}, TouchMark::arrow, nullptr, 0, -1},
    {TouchButton::down, Key::down, {true, 1, 1}, TouchMark::arrow, nullptr, 0, 1},
    // Beside pause: the pause shows it.
    {TouchButton::back, Key::backspace, {false, 1, 1}, TouchMark::label, "Back"},
};
inline constexpr int TOUCH_BUTTON_COUNT = int(std::size(TOUCH_BUTTONS));

constexpr bool rows_follow_buttons() {
    for (int i = 0; i < TOUCH_BUTTON_COUNT; i++) {
        if (static_cast<int>(TOUCH_BUTTONS[i].button) != i) return false;
    }
    return true;
}
static_assert(rows_follow_buttons(), "one row per button, in the order of TouchButton");

constexpr const TouchButtonRow& touch_button_row(TouchButton button) {
    return TOUCH_BUTTONS[static_cast<int>(button)];
}
