#pragma once
// The font's digits-only copy, compiled into the browser's start screen.

#include "embedded.h"

EMBEDDED_ASSET(asset_start_font_ttf)
