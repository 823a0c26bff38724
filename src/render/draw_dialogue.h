#pragma once
// The speech box of the running dialogue, in canvas pixels under the HUD camera: the box,
// the text revealed so far, wrapped, and the pointer at whoever speaks.

#include <string_view>

#include "raylib.h"
#include "render/assets.h"
#include "render/dialogue_box.h"
#include "render/word_wrap.h"
#include "sim/play_state.h"

// `camera_target` is this frame's world camera target, to aim the pointer.
void draw_dialogue(const PlayState& play, Vector2 camera_target, const Assets& assets);

// The box shows this many lines of text, at y 18, 36, 54, 72 and 90; more run out of it.
constexpr int DIALOGUE_BOX_LINES = 5;

// How many lines the whole of `text` takes when laid out in the box with `font`.
int dialogue_line_count(std::string_view text, const Font& font);

// Lays `text` out as the box does: each line and its y in canvas pixels (the first at 18).
// The editor's properties panel shows a line with it, so the two can never differ.
void wrap_dialogue_text(std::string_view text, const Font& font, const EmitLineFn& emit);

// Where and how the box's text is drawn, in canvas pixels.
constexpr Rectangle DIALOGUE_BOX = {DIALOGUE_BOX_LEFT, DIALOGUE_BOX_TOP, DIALOGUE_BOX_WIDTH,
                                    DIALOGUE_BOX_HEIGHT};
constexpr float DIALOGUE_TEXT_X = 18;
constexpr float DIALOGUE_TEXT_Y = 18;  // the first line
constexpr float DIALOGUE_TEXT_SIZE = 16;
constexpr float DIALOGUE_TEXT_SPACING = 2;
