/*
 * Draws the open properties panel from the editor's state, without changing that state. The
 * panel's layout gives the boxes and the scale, and text, rows and preview are all sized by that
 * one scale. The rows come first, then the chosen row's dialogue line, if it has one, goes through
 * the dialogue box's own wrapping to show its breaks and caret. Dimming is a separate call that
 * has to come before the panel, or it would darken the panel too.
 */
#include "editor/screen/draw_properties_panel.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "editor/ops/panel_layout.h"
#include "editor/ops/panel_rows.h"
#include "editor/ops/properties_panel.h"
#include "render/draw_dialogue.h"

namespace {

constexpr float TEXT_SIZE = 20;
constexpr float TEXT_SPACING = 1;
constexpr float BOX_ROUNDNESS = 0.1f;

// raylib takes C strings; the lines of a text are copied here, into one buffer grown once
// and reused.
const char* c_string(std::string_view text) {
    // The returned pointer holds only until the next call, which overwrites the buffer. Use it at
    // once, and never take two of these in one call's arguments.
    static std::string scratch;
    scratch.assign(text);
    return scratch.c_str();
}

void draw_text(const Assets& assets, const char* text, float x, float y, float scale,
               Color colour) {
    DrawTextEx(assets.font, text, {x, y}, TEXT_SIZE * scale, TEXT_SPACING * scale, colour);
}

void draw_rows(const EditorState& state, const Assets& assets, const PanelLayout& layout) {
    const PropertiesPanel& panel = state.panel;
    const size_t count = panel_row_count(state.level);
    const float s = layout.scale;
    // Centres the text in its row: at scale 1 a row 30 high puts the text 5 below the row's top.
    const float text_dy = (layout.row_height - TEXT_SIZE * s) / 2;
    BeginScissorMode(int(layout.rows.x), int(layout.rows.y), int(layout.rows.width),
                     int(layout.rows.height));
    // Both bounds are needed: the rows can end before the panel is full, and the panel can be full
    // before the rows end.
    for (size_t i = panel.first_shown; i < count && i < panel.first_shown + layout.rows_shown;
         ++i) {
        const float y = layout.rows.y + float(i - panel.first_shown) * layout.row_height;
        const PanelRow row = panel_row(state.level, i);
        // The focus may lie past the last row, and then the last row is lit. Inside the loop count
        // is at least 1, so the subtraction cannot wrap.
        if (i == std::min(panel.focus, count - 1)) {
            DrawRectangleRec({layout.rows.x, y, layout.rows.width, layout.row_height},
                             PANEL_CHOSEN_ROW_COLOUR);
        }
        draw_text(assets, panel_row_text(state.level, row).c_str(), layout.rows.x + 4 * s,
                  y + text_dy, s, RAYWHITE);
        if (row_can_be_removed(row)) {
            draw_text(assets, "x",
                      layout.rows.x + layout.rows.width - layout.row_height / 2 - 5 * s,
                      y + text_dy, s, PANEL_WARNING_COLOUR);
        }
    }
    EndScissorMode();
}

// The chosen line in a box of the dialogue box's size times the panel's scale, its lines
// where the box breaks them.
void draw_preview(const DialogueLine& line, size_t caret, const Assets& assets,
                  const PanelLayout& layout) {
    const float s = layout.scale;
    const Rectangle box{layout.preview.x, layout.preview.y, layout.preview.width,
                        layout.preview.height};
    DrawRectangleRounded(box, BOX_ROUNDNESS, 0, WHITE);
    DrawRectangleRoundedLinesEx(box, BOX_ROUNDNESS, 0, 2 * s, BLACK);
    int lines = 0;
    const Font& font = assets.font;
    // The box's canvas pixels, moved to the preview and scaled.
    const float x = box.x + (DIALOGUE_TEXT_X - DIALOGUE_BOX.x) * s;
    BeginScissorMode(int(box.x), int(box.y), int(box.width), int(box.height));
    // The caret goes on the last line that starts at or before it, after the text before it.
    Vector2 caret_at{x, box.y + (DIALOGUE_TEXT_Y - DIALOGUE_BOX.y) * s};
    wrap_dialogue_text(line.text, font, [&](std::string_view text, float y) {
        ++lines;
        const Vector2 at{x, box.y + (y - DIALOGUE_BOX.y) * s};
        DrawTextEx(font, c_string(text), at, DIALOGUE_TEXT_SIZE * s, DIALOGUE_TEXT_SPACING * s,
                   BLACK);
        // The offset of this part in the whole text, which holds only while the wrapping hands out
        // views into line.text itself and not into a copy.
        const size_t begin = size_t(text.data() - line.text.data());
        // Each later part that passes this test overwrites the caret's place, so the last one
        // wins. With parts starting at 0, 10 and 20 and the caret at 13, the first two pass and
        // the caret ends up after 3 characters of the second.
        if (begin <= caret) {
            // The caret can stand beyond the part's end, as in a space dropped at a break; it is
            // then held at the end of the part.
            const size_t before = std::min(caret - begin, text.size());
            const float width =
                before == 0 ? 0
                            : MeasureTextEx(font, c_string(text.substr(0, before)),
                                            DIALOGUE_TEXT_SIZE * s, DIALOGUE_TEXT_SPACING * s)
                                  .x;
            caret_at = {at.x + width, at.y};
        }
    });
    DrawRectangleRec({caret_at.x, caret_at.y, PANEL_CARET_WIDTH * s, DIALOGUE_TEXT_SIZE * s},
                     PANEL_CARET_COLOUR);
    EndScissorMode();
    // Just under the preview, so the warning has to be drawn after the scissor ends or it would be
    // clipped away.
    const float below = box.y + box.height + 4 * s;
    if (lines > DIALOGUE_BOX_LINES) {
        draw_text(assets,
                  ("needs " + std::to_string(lines) + " lines; the box shows " +
                   std::to_string(DIALOGUE_BOX_LINES))
                      .c_str(),
                  box.x, below, s, PANEL_WARNING_COLOUR);
    }
}

}  // namespace

void draw_properties_panel(const EditorState& state, const Assets& assets, Vec2 window_size) {
    if (!state.panel.open) return;
    const PanelLayout layout = panel_layout(state, window_size);
    const PanelBox& p = layout.panel;
    DrawRectangleRec({p.x, p.y, p.width, p.height}, PROPERTIES_PANEL_COLOUR);
    const float s = layout.scale;
    draw_text(assets, "level properties (F2)", layout.rows.x + 4 * s,
              layout.rows.y - layout.row_height, s, RAYWHITE);
    draw_rows(state, assets, layout);
    // The focus is clamped as in draw_rows, so the preview belongs to the row that is lit. The
    // level needs at least one row here, as the count is unsigned.
    const PanelRow chosen =
        panel_row(state.level, std::min(state.panel.focus, panel_row_count(state.level) - 1));
    if (const DialogueLine* line = row_line(state.level, chosen)) {
        draw_preview(*line, line_caret(state.panel, line->text), assets, layout);
    }
}

void draw_panel_dimming(const EditorState& state, Vec2 window_size) {
    if (state.panel.open)
        DrawRectangleRec({0, 0, window_size.x, window_size.y}, PANEL_DIMMING_COLOUR);
}
