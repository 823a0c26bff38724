/*
 * Places the level boxes and turns a frame's input into a cursor and a choice, keeping no state of
 * its own. update_level_select moves the cursor first and then tests the boxes, and the caller
 * stores the cursor it returns.
 */
#include "shell/level_select_layout.h"

#include "level/catalogue.h"
#include "render/canvas.h"

namespace {

constexpr uint32_t COLUMNS = 3;
constexpr float BOX_EDGE = 72;
constexpr float BOX_PITCH = 84;  // 12 between boxes
constexpr Vector2 FIRST_BOX = {312, 270};
constexpr uint32_t LAST_BOX = LEVEL_COUNT - 1;

}  // namespace

Rectangle select_box_rect(uint32_t index, float w, float h) {
    const float s = canvas_scale(w, h);
    const Vector2 o = canvas_offset(w, h);
    // Index 4 is column 1, row 1: its canvas corner is (312 + 84, 270 + 84) = (396, 354).
    const float x = FIRST_BOX.x + BOX_PITCH * float(index % COLUMNS);
    const float y = FIRST_BOX.y + BOX_PITCH * float(index / COLUMNS);
    return {x * s + o.x, y * s + o.y, BOX_EDGE * s, BOX_EDGE * s};
}

uint32_t move_select_cursor(uint32_t cursor, SelectKeys keys) {
    // Each test sees the cursor the previous one left: right and left together cancel out, except
    // on the last box, where right is refused and left still moves back.
    if (keys.right && cursor < LAST_BOX) cursor += 1;
    if (keys.left && cursor > 0) cursor -= 1;
    if (keys.down && cursor + COLUMNS <= LAST_BOX) cursor += COLUMNS;
    // The cursor is unsigned, so without this guard moving up from the first row would wrap to a
    // huge index.
    if (keys.up && cursor >= COLUMNS) cursor -= COLUMNS;
    return cursor;
}

bool box_hovered(Rectangle box, Vector2 point) {
    return point.x >= box.x && point.x <= box.x + box.width && point.y >= box.y &&
           point.y <= box.y + box.height;
}

std::optional<uint32_t> chosen_box(uint32_t cursor, Vector2 mouse, bool mouse_down, bool enter,
                                   float w, float h) {
    std::optional<uint32_t> chosen;
    for (uint32_t i = 0; i < LEVEL_COUNT; i++) {
        const bool clicked = mouse_down && box_hovered(select_box_rect(i, w, h), mouse);
        // No break, so a later match overwrites: a click on box 5 beats Enter on box 2.
        if (clicked || (enter && i == cursor)) chosen = i;
    }
    return chosen;
}

SelectUpdate update_level_select(uint32_t cursor, const SelectInput& input) {
    const InputFrame& keys = input.keys;
    SelectUpdate update;
    update.cursor =
        move_select_cursor(cursor, {is_pressed(keys, Key::right), is_pressed(keys, Key::left),
                                    is_pressed(keys, Key::down), is_pressed(keys, Key::up)});
    // Takes the moved cursor, so an arrow and Enter in the same frame choose the new box.
    update.chosen = chosen_box(update.cursor, input.mouse, input.mouse_down,
                               is_pressed(keys, Key::enter), input.width, input.height);
    return update;
}
