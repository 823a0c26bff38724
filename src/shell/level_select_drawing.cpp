/*
 * Paints the level select boxes and the waiting bar directly in window pixels. Boxes and hover
 * come from the layout's own functions, so the box lit under the mouse is the one a click would
 * choose.
 */
#include "shell/level_select_drawing.h"

#include <cstdio>

#include "level/catalogue.h"
#include "render/canvas.h"
#include "shell/level_select_layout.h"

namespace {

constexpr Color BACKGROUND = {0, 121, 241, 255};
constexpr Color BOX_NORMAL = {200, 50, 100, 255};
constexpr Color BOX_HIGHLIGHT = {255, 127, 200, 255};
constexpr float LABEL_SIZE = 36;  // window pixels, whatever the window's size
constexpr float LABEL_SPACING = 2;
constexpr float WAITING_BAR_HEIGHT = 12;  // canvas pixels, at the picture's foot

}  // namespace

void draw_level_select(uint32_t cursor, const SelectInput& input, const Font& font) {
    ClearBackground(BACKGROUND);
    for (uint32_t i = 0; i < LEVEL_COUNT; i++) {
        const Rectangle box = select_box_rect(i, input.width, input.height);
        // Two boxes can be lit at once: the cursor's and the hovered one.
        const bool lit = i == cursor || box_hovered(box, input.mouse);
        DrawRectangleRec(box, lit ? BOX_HIGHLIGHT : BOX_NORMAL);
        // Room for the 10 digits of the largest 32-bit number and the terminator.
        char label[12];
        std::snprintf(label, sizeof label, "%u", unsigned(i + 1));
        const Vector2 size = MeasureTextEx(font, label, LABEL_SIZE, LABEL_SPACING);
        const Vector2 at = {box.x + box.width / 2 - size.x / 2,
                            box.y + box.height / 2 - size.y / 2};
        DrawTextEx(font, label, at, LABEL_SIZE, LABEL_SPACING, BLACK);
    }
}

void draw_level_select_waiting(float progress, float width, float height) {
    const float scale = canvas_scale(width, height);
    const Vector2 offset = canvas_offset(width, height);
    const float bar = WAITING_BAR_HEIGHT * scale;
    // The bar's lower edge meets the canvas's: at scale 0.5 it is 6 pixels high and starts 6 above
    // the foot.
    const float top = offset.y + CANVAS_SIZE * scale - bar;
    DrawRectangleRec({offset.x, top, CANVAS_SIZE * scale, bar}, BOX_NORMAL);
    // Painted over the full-width bar, so at progress 0.25 the left quarter is lit.
    DrawRectangleRec({offset.x, top, CANVAS_SIZE * scale * progress, bar}, BOX_HIGHLIGHT);
}
