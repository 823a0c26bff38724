#pragma once
// The community list's layout: a heading, the search field and the sort and character
// boxes under it, one row per level of the page, a line under them; laid out on the canvas and
// scaled and centred with it. Pure, for the screen and its tests.

#include <cstdint>
#include <optional>

#include "raylib.h"

// Row `index`'s rectangle in window pixels for a window of w x h.
Rectangle community_row_rect(uint32_t index, float w, float h);
// Where the heading and the line under the rows are drawn, in window pixels: their left
// edge and their middle.
Vector2 community_heading_at(float w, float h);
Vector2 community_line_at(float w, float h);
// The search field and the boxes that show the sort and the character filter (a click
// turns them to the next), in window pixels.
Rectangle community_search_rect(float w, float h);
Rectangle community_sort_rect(float w, float h);
Rectangle community_character_rect(float w, float h);
// The text size in window pixels for a window of w x h.
float community_text_size(float w, float h);

// This frame's choice among `rows` rows, as on the level select: a hovered row while the
// left button is down, or the cursor's row when Enter went down.
std::optional<uint32_t> chosen_row(uint32_t rows, uint32_t cursor, Vector2 mouse, bool mouse_down,
                                   bool enter, float w, float h);
