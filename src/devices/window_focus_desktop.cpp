/*
 * Remembers the focus seen by the previous call, so a loss returns true only once.
 */
#include "devices/window_focus.h"
#include "devices/window_has_focus.h"

bool focus_lost_this_frame() {
    static bool had_focus = true;  // the window opens in front
    const bool has_focus = window_has_focus();
    const bool lost = had_focus && !has_focus;
    had_focus = has_focus;
    return lost;
}
