/*
 * Splits the properties panel into a title strip, a list of rows and a dialogue preview, and maps
 * mouse points back to rows. Both panel_layout overloads find the panel's box and hand it to
 * panel_layout_in, which places the preview up from the bottom edge and gives the rows the height
 * left over. row_at and on_remove_mark then test the mouse against the resulting boxes.
 */
#include "editor/ops/panel_layout.h"

#include <algorithm>
#include <cmath>

#include "editor/ops/author_view_layout.h"
#include "editor/ops/editor_state.h"
#include "editor/ops/panel_rows.h"
#include "render/dialogue_box.h"

namespace {

// The panel at 864 x 864 window pixels; larger windows scale it up.
constexpr float PANEL_PADDING = 10;
constexpr float ROW_HEIGHT = 26;
constexpr float PREVIEW_WIDTH = DIALOGUE_BOX_WIDTH;  // the box's own size
constexpr float PREVIEW_HEIGHT = DIALOGUE_BOX_HEIGHT;
// Below the preview: the warning line and the key hint.
constexpr float PREVIEW_FOOTER = 2 * ROW_HEIGHT;

}  // namespace

PanelLayout panel_layout_in(const PanelBox& panel, float scale) {
    PanelLayout layout;
    const float s = scale;
    layout.scale = s;
    layout.panel = panel;
    layout.row_height = std::round(ROW_HEIGHT * s);
    const float pad = std::round(PANEL_PADDING * s);
    const float left = layout.panel.x + pad;
    const float inner = std::max(0.0f, panel.width - 2 * pad);
    const float bottom = layout.panel.y + layout.panel.height - pad;
    const float preview_height = std::round(PREVIEW_HEIGHT * s);
    const float preview_top = bottom - std::round(PREVIEW_FOOTER * s) - preview_height;
    // Whole pixels, so the preview's text lands on pixels as the dialogue box's does.
    layout.preview = {std::round(left), std::round(preview_top), std::round(PREVIEW_WIDTH * s),
                      preview_height};
    const float rows_top = layout.panel.y + pad + layout.row_height;  // below the title
    const float rows_height = std::max(0.0f, preview_top - pad - rows_top);
    // The cast drops a partly visible row: 100 pixels at a row height of 26 give 3 rows and a box
    // 78 high. One row is kept even when no height is left.
    layout.rows_shown = std::max<size_t>(1, size_t(rows_height / layout.row_height));
    layout.rows = {left, rows_top, inner, float(layout.rows_shown) * layout.row_height};
    return layout;
}

PanelLayout panel_layout(Vec2 window_size) {
    AuthorViewBoxes alone;
    alone.panel = true;
    return panel_layout_in(layout_author_view(window_size, alone).panel, panel_scale(window_size));
}

PanelLayout panel_layout(const EditorState& state, Vec2 window_size) {
    return panel_layout_in(author_view_layout(state, window_size).panel, panel_scale(window_size));
}

std::optional<size_t> row_at(const PropertiesPanel& panel, const Level& level,
                             const PanelLayout& layout, Vec2 mouse) {
    if (!layout.rows.contains(mouse)) return std::nullopt;
    // The mouse's offset in rows is added to the scroll position: 60 pixels down at height 26 with
    // first_shown 5 is row 7.
    const size_t row = panel.first_shown + size_t((mouse.y - layout.rows.y) / layout.row_height);
    if (row >= panel_row_count(level)) return std::nullopt;
    return row;
}

// The mark's area is a square, one row height wide, at the right end. Which row it is, and whether
// that row can be removed, is not looked at here.
bool on_remove_mark(const PanelLayout& layout, Vec2 mouse) {
    return layout.rows.contains(mouse) &&
           mouse.x >= layout.rows.x + layout.rows.width - layout.row_height;
}
