/*
 * Draws the on-screen buttons the panel offers, each a rounded face with an arrow, pause bars or a
 * label on top, and nothing when the panel isn't shown. The rectangles come in points and are
 * multiplied by the density before drawing; the marks are sized from the result, so they grow with
 * it. Being held changes only the colours.
 */
#include "shell/draw_touch_buttons.h"

namespace {

// See-through enough to leave the level visible beneath; brighter while held.
constexpr Color FACE = {255, 255, 255, 70};
constexpr Color FACE_HELD = {255, 255, 255, 150};
constexpr Color MARK = {255, 255, 255, 200};
constexpr Color MARK_HELD = {0, 0, 0, 200};
constexpr float ROUNDNESS = 0.3f;
constexpr int CORNER_SEGMENTS = 6;
constexpr float LABEL_PART = 0.24f;  // the label's size as a part of the button's edge
constexpr float LABEL_SPACING = 2;

Rectangle to_rectangle(TouchRect r) {
    return {r.x, r.y, r.width, r.height};
}

// An arrow head pointing along (dx, dy), one of the four unit steps; drawn
// counter-clockwise as raylib wants.
void draw_arrow(Rectangle r, float dx, float dy, Color colour) {
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2, d = r.width / 4;
    // For a button 80 wide and high at the origin, pointing right, d is 20: tip (60, 40), a (20,
    // 20), b (20, 60). Swapping a and b would reverse the winding, and raylib would cull the
    // triangle.
    const Vector2 tip = {cx + dx * d, cy + dy * d};
    // The base's two corners, either side of the arrow's line.
    const Vector2 a = {cx - dx * d + dy * d, cy - dy * d - dx * d};
    const Vector2 b = {cx - dx * d - dy * d, cy - dy * d + dx * d};
    DrawTriangle(tip, a, b, colour);
}

void draw_pause_mark(Rectangle r, Color colour) {
    // At width 80 the bars are 10 wide, at 20 to 30 and 50 to 60, leaving a gap of two bars
    // between them.
    const float bar_w = r.width / 8, bar_h = r.height / 2;
    const float y = r.y + r.height / 4, cx = r.x + r.width / 2;
    DrawRectangleRec({cx - bar_w * 2, y, bar_w, bar_h}, colour);
    DrawRectangleRec({cx + bar_w, y, bar_w, bar_h}, colour);
}

void draw_label(Rectangle r, const char* text, const Font& font, Color colour) {
    // Sized from the button's width alone, so a long label isn't shrunk to fit.
    const float size = r.width * LABEL_PART;
    const Vector2 measured = MeasureTextEx(font, text, size, LABEL_SPACING);
    const Vector2 at = {r.x + r.width / 2 - measured.x / 2, r.y + r.height / 2 - measured.y / 2};
    DrawTextEx(font, text, at, size, LABEL_SPACING, colour);
}

}  // namespace

void draw_touch_buttons(TouchPanel panel, const Font& font, float w, float h, float density) {
    if (!panel.shown) return;
    for (int b = 0; b < TOUCH_BUTTON_COUNT; b++) {
        const auto button = static_cast<TouchButton>(b);
        if (!(panel.offered & touch_bit(button))) continue;
        const bool held = panel.held & touch_bit(button);
        const Rectangle in_points = to_rectangle(touch_button_rect(button, w, h));
        const Rectangle r = {in_points.x * density, in_points.y * density,
                             in_points.width * density, in_points.height * density};
        DrawRectangleRounded(r, ROUNDNESS, CORNER_SEGMENTS, held ? FACE_HELD : FACE);
        const Color mark = held ? MARK_HELD : MARK;
        // Indexed by the button's enum value, so the table's rows must stand in the enum's order.
        const TouchButtonRow& row = TOUCH_BUTTONS[b];
        switch (row.mark) {
            case TouchMark::arrow:
                draw_arrow(r, row.arrow_dx, row.arrow_dy, mark);
                break;
            case TouchMark::pause:
                draw_pause_mark(r, mark);
                break;
            case TouchMark::label:
                draw_label(r, row.label, font, mark);
                break;
        }
    }
}
