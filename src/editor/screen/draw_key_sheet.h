#pragma once
// The key sheet (key_sheet.h) in its box of the author's view, opaque, in the game's font.

#include "editor/ops/window_box.h"
#include "editor/screen/key_sheet.h"
#include "raylib.h"
#include "render/assets.h"

constexpr Color KEY_SHEET_BACKING{0, 0, 0, 255};
constexpr Color KEY_SHEET_KEYS_COLOUR{255, 214, 90, 255};

// The layout of the sheet's rows for a window of `width` x `height`, measured in `font`.
KeySheetLayout key_sheet_layout(const Font& font, float width, float height);

// Page `page` (from 1; past the last, the last) of the sheet, filling `box`.
void draw_key_sheet(const Assets& assets, int page, const WindowBox& box);
