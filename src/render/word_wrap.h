#pragma once
// Greedy word wrap by measured width, for the dialogue box. Pure: the measuring function
// is passed in, so the layout is tested without a window.

#include <functional>
#include <string_view>

#include "raylib.h"

// The size `text` takes on screen.
using MeasureFn = std::function<Vector2(std::string_view text)>;
// Receives each line, as a part of the wrapped text, and the y of its top.
using EmitLineFn = std::function<void(std::string_view line, float y)>;

// Words are runs of anything but the space character. Each line keeps the text from its
// first word to its last as it stands (so two spaces stay two); a word joins the line while
// the line with it measures narrower than `max_width`, else it starts the next line, which
// lies the candidate's measured height + `line_gap` lower. Words are never split: a word
// too wide for any line gets a line of its own. Lines start at `first_y`.
void wrap_words(std::string_view text, float max_width, float first_y, float line_gap,
                const MeasureFn& measure, const EmitLineFn& emit);
