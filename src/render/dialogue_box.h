#pragma once
// The dialogue's speech box in canvas pixels, as plain numbers: draw_dialogue.h draws it,
// and the editor's properties panel lays a line's preview out at its size without drawing.

constexpr float DIALOGUE_BOX_LEFT = 12;
constexpr float DIALOGUE_BOX_TOP = 12;
constexpr float DIALOGUE_BOX_WIDTH = 324;
constexpr float DIALOGUE_BOX_HEIGHT = 108;
