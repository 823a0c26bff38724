#pragma once
// The level select screen's layout and cursor: pure, for the screen and its tests.

#include <cstdint>
#include <optional>

#include "raylib.h"
#include "shell/select_input.h"

// The arrow keys that went down this frame.
struct SelectKeys {
    bool right = false;
    bool left = false;
    bool down = false;
    bool up = false;
};

// Box `index`'s rectangle in window pixels for a window of w x h: three boxes to a row,
// laid out on the canvas and scaled and centred with it.
Rectangle select_box_rect(uint32_t index, float w, float h);

// The cursor after this frame's arrow keys, taken right, left, down, up in turn. A move that
// would leave the boxes is not made: no wrapping, no clamping.
uint32_t move_select_cursor(uint32_t cursor, SelectKeys keys);

// Whether `point` lies on `box`, edges included on all four sides.
bool box_hovered(Rectangle box, Vector2 point);

// This frame's choice: a hovered box while the left button is down, or the cursor's box
// when Enter went down. The highest chosen index wins.
std::optional<uint32_t> chosen_box(uint32_t cursor, Vector2 mouse, bool mouse_down, bool enter,
                                   float w, float h);

// One frame of the screen's update: the cursor after this frame's arrows, then the box
// chosen with the mouse or Enter, if any.
struct SelectUpdate {
    uint32_t cursor = 0;
    std::optional<uint32_t> chosen;
};
SelectUpdate update_level_select(uint32_t cursor, const SelectInput& input);
