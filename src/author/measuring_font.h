#pragma once
// The game's font for measuring text without a window: the glyph metrics the game loads,
// without the texture (which needs a graphics context), so it measures but never draws.

#include "raylib.h"

Font load_measuring_font();
