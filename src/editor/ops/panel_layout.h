#pragma once
// Where the properties panel (F2) and its rows lie in the window, and which row the mouse is
// on.

#include <cstddef>
#include <optional>

#include "editor/ops/window_box.h"
#include "level/level.h"
#include "sim/vec2.h"

struct EditorState;
struct PropertiesPanel;

// Where the panel lies, in window pixels: along the window's right edge (its box comes from
// the author's view's layout, author_view_layout.h), scaled with the window so that it
// reads the same at any size, never smaller than at 864 x 864.
using PanelBox = WindowBox;
struct PanelLayout {
    float scale = 1;
    PanelBox panel;
    PanelBox rows;     // the list of rows, `rows_shown` of them
    PanelBox preview;  // the chosen line as the dialogue box shows it
    float row_height = 0;
    size_t rows_shown = 1;
};
// The panel's rows and preview inside `panel`, at `scale` (panel_scale).
PanelLayout panel_layout_in(const PanelBox& panel, float scale);
// The panel as the only box in the window.
PanelLayout panel_layout(Vec2 window_size);
// The panel among the boxes `state` shows.
PanelLayout panel_layout(const EditorState& state, Vec2 window_size);

// The row under window point `mouse`, if any.
std::optional<size_t> row_at(const PropertiesPanel& panel, const Level& level,
                             const PanelLayout& layout, Vec2 mouse);
// Whether `mouse` is on the "x" of a row.
bool on_remove_mark(const PanelLayout& layout, Vec2 mouse);
