/*
 * Lays out the key sheet's rows for a box and draws one page of them. Counting pages and drawing
 * both go through key_sheet_layout with the same rows, so a count made for a box of the same size
 * agrees with the pages drawn. Text is measured at one fixed size and drawn at the size the layout
 * chose.
 */
#include "editor/screen/draw_key_sheet.h"

#include <algorithm>
#include <string>

#include "render/tile_atlas.h"

namespace {

// Built on the first call and kept until the program ends; a row's index here is also its index in
// the layout.
const std::vector<KeySheetRow>& rows() {
    static const std::vector<KeySheetRow> sheet = key_sheet_rows();
    return sheet;
}

void draw_text(const Font& font, const std::string& text, float x, float y, float size,
               Color colour) {
    // Spacing is a tenth of the size, as in the measuring, so widths keep their proportion at any
    // text size.
    DrawTextEx(font, text.c_str(), {x, y}, size, size / 10, colour);
}

}  // namespace

KeySheetLayout key_sheet_layout(const Font& font, float width, float height) {
    return layout_key_sheet(rows(), width, height, [&](std::string_view text) {
        // The copy gives raylib the terminating zero that a string_view need not have.
        return MeasureTextEx(font, std::string(text).c_str(), KEY_SHEET_MEASURED_SIZE,
                             KEY_SHEET_MEASURED_SIZE / 10);
    });
}

void draw_key_sheet(const Assets& assets, int page, const WindowBox& box) {
    if (box.empty()) return;
    const KeySheetLayout layout = key_sheet_layout(assets.font, box.width, box.height);
    // Pages count from 1 outside and from 0 here: page 5 of 3 becomes 2, the last.
    const int shown = std::clamp(page, 1, layout.pages) - 1;
    const float s = layout.text_size;
    DrawRectangleRec({box.x, box.y, box.width, box.height}, KEY_SHEET_BACKING);
    // Rows too wide for the narrowest box are cut at its edge.
    BeginScissorMode(int(box.x), int(box.y), int(box.width), int(box.height));
    std::string title = "The editor's keys";
    if (layout.pages > 1) {
        title += ", page " + std::to_string(shown + 1) + " of " + std::to_string(layout.pages);
    }
    title += shown + 1 < layout.pages ? "  (F3: next page)" : "  (F3: close)";
    draw_text(assets.font, title, box.x + KEY_SHEET_MARGIN, box.y + KEY_SHEET_MARGIN, s, RAYWHITE);
    for (size_t i = 0; i < rows().size(); ++i) {
        const KeySheetPlace place = place_key_sheet_row(layout, i);
        if (place.page != shown) continue;
        const KeySheetRow& row = rows()[i];
        draw_text(assets.font, row.keys, box.x + place.x, box.y + place.y, s,
                  KEY_SHEET_KEYS_COLOUR);
        float x = box.x + place.x + layout.action_x;
        const float y = box.y + place.y + layout.action_y;
        if (row.tile) {
            DrawTexturePro(assets.tile_atlas, tile_atlas_source(*row.tile), {x, y, s, s}, {0, 0}, 0,
                           WHITE);
            // The picture is s wide and half of s is left as a gap, so at size 20 the text starts
            // 30 pixels further right.
            x += 1.5f * s;
        }
        draw_text(assets.font, row.action, x, y, s, RAYWHITE);
    }
    // Without this, later drawing would still be cut to the sheet's box.
    EndScissorMode();
}
