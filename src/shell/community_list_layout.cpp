/*
 * Places the community list's parts in canvas pixels and turns them into window pixels: positions
 * are scaled and then shifted by the canvas's offset, lengths only scaled. Picking a row tests the
 * same rectangles that the drawing uses, so the two agree at any window size.
 */
#include "shell/community_list_layout.h"

#include "render/canvas.h"
#include "shell/level_select_layout.h"

namespace {

constexpr float MARGIN = 24;
constexpr float FIRST_ROW = 80;
constexpr float ROW_PITCH = 34;
constexpr float ROW_HEIGHT = 30;
constexpr float HEADING = 20;  // the heading's middle
constexpr float CONTROLS_TOP = 37;
constexpr float CONTROLS_HEIGHT = 26;
constexpr float CONTROLS_GAP = 12;
constexpr float SEARCH_WIDTH = 420;
constexpr float SORT_WIDTH = 192;
// Row index 19 spans 80 + 34 * 19 = 726 to 756, clear of this line. Rows aren't capped here: index
// 21, at 794 to 824, would run into it.
constexpr float LINE = 820;  // the line's middle, under the twentieth row
constexpr float TEXT = 18;
constexpr float CANVAS_EDGE = 864;

Vector2 on_window(Vector2 at, float w, float h) {
    const float s = canvas_scale(w, h);
    const Vector2 o = canvas_offset(w, h);
    return {at.x * s + o.x, at.y * s + o.y};
}

// A box of the controls' line, `left` and `width` in canvas pixels.
Rectangle control_rect(float left, float width, float w, float h) {
    const float s = canvas_scale(w, h);
    const Vector2 at = on_window({left, CONTROLS_TOP}, w, h);
    return {at.x, at.y, width * s, CONTROLS_HEIGHT * s};
}

constexpr float SORT_LEFT = MARGIN + SEARCH_WIDTH + CONTROLS_GAP;
// The sort box starts at 24 + 420 + 12 = 456, this one at 456 + 192 + 12 = 660. It takes the
// remaining 180, ending at 840 like the rows.
constexpr float CHARACTER_LEFT = SORT_LEFT + SORT_WIDTH + CONTROLS_GAP;

}  // namespace

Rectangle community_row_rect(uint32_t index, float w, float h) {
    const float s = canvas_scale(w, h);
    const Vector2 at = on_window({MARGIN, FIRST_ROW + ROW_PITCH * float(index)}, w, h);
    return {at.x, at.y, (CANVAS_EDGE - 2 * MARGIN) * s, ROW_HEIGHT * s};
}

Vector2 community_heading_at(float w, float h) {
    return on_window({MARGIN, HEADING}, w, h);
}

Vector2 community_line_at(float w, float h) {
    return on_window({MARGIN, LINE}, w, h);
}

Rectangle community_search_rect(float w, float h) {
    return control_rect(MARGIN, SEARCH_WIDTH, w, h);
}

Rectangle community_sort_rect(float w, float h) {
    return control_rect(SORT_LEFT, SORT_WIDTH, w, h);
}

Rectangle community_character_rect(float w, float h) {
    return control_rect(CHARACTER_LEFT, CANVAS_EDGE - MARGIN - CHARACTER_LEFT, w, h);
}

float community_text_size(float w, float h) {
    return TEXT * canvas_scale(w, h);
}

std::optional<uint32_t> chosen_row(uint32_t rows, uint32_t cursor, Vector2 mouse, bool mouse_down,
                                   bool enter, float w, float h) {
    std::optional<uint32_t> chosen;
    for (uint32_t i = 0; i < rows; i++) {
        const bool clicked = mouse_down && box_hovered(community_row_rect(i, w, h), mouse);
        // A later match overwrites an earlier one, so the highest index wins: Enter with the
        // cursor on 2 and a click on 5 give 5. No rows, or a cursor past them without a click,
        // give nothing.
        if (clicked || (enter && i == cursor)) chosen = i;
    }
    return chosen;
}
