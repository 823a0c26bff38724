#pragma once
// The selection drawn over the editor in window pixels, so its outline reads the same at any
// zoom: the selected cells tinted and outlined. Nothing is drawn without a selection.

#include "editor/ops/editor_state.h"
#include "raylib.h"

constexpr Color SELECTION_TINT_COLOUR{90, 170, 255, 60};
constexpr Color SELECTION_OUTLINE_COLOUR{90, 170, 255, 255};
constexpr float SELECTION_OUTLINE_WIDTH = 2;

// Outside any camera mode.
void draw_selection(const EditorState& state);
