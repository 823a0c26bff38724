/*
 * Asks raylib whether its window has the input focus now.
 */
#include "devices/window_has_focus.h"
#include "raylib.h"

bool window_has_focus() {
    return IsWindowFocused();
}
