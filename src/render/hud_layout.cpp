/*
 * Turns frame counts and icon indexes into HUD text and positions.
 */
#include "render/hud_layout.h"

#include <cstdio>

#include "sim/frame_rate.h"

std::string countdown_text(uint16_t timer, uint32_t frame_count) {
    const uint32_t elapsed = frame_count / FRAMES_PER_SECOND;
    // Compared first because the unsigned subtraction would wrap; timer 125 at frame 7260 leaves
    // 4, shown as "0:04".
    const unsigned remaining = elapsed < timer ? timer - elapsed : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%u:%02u", remaining / 60, remaining % 60);
    return text;
}

Vector2 life_icon_position(int index) {
    return {6 + 24 * float(index), 6};
}
