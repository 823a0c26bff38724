#pragma once
// The fingers on the web page's canvas as sampled once a frame, in window pixels. The game
// reads touch only through this record; on the desktop it stays empty.

#include <cstdint>

// More fingers than a hand has are not followed.
constexpr int MAX_TOUCHES = 10;

struct TouchPoint {
    float x = 0;
    float y = 0;
};

struct TouchState {
    // Every finger down now, and every finger lifted since the last frame: a tap shorter
    // than a frame still counts in one frame.
    TouchPoint points[MAX_TOUCHES];
    uint8_t count = 0;
    bool started = false;  // a finger went down since the last frame
};
