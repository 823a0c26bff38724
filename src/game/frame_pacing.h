#pragma once
// The game's 60 frames a second on callbacks that come at the display's own rate (the
// browser's animation frames: 60, 120 or 144 a second, or fewer on a slow machine).

#include "sim/frame_rate.h"

// A frame's share of a second, in milliseconds.
constexpr double FRAME_MS = 1000.0 / FRAMES_PER_SECOND;

// The time since the last frame, carried from callback to callback. A callback runs a
// frame once nearly a frame's time is owed, so that on a 60 Hz display every callback
// runs one however it jitters, and faster displays skip callbacks in between. Never more
// than one frame stays owed: after a stall or on a slow display the game slows down
// instead of catching up in a burst.
struct FramePacer {
    bool started = false;
    double last_ms = 0;  // the previous callback
    double owed_ms = 0;  // time not yet covered by a frame
};

// Whether the callback at `now_ms` (a monotonic clock in milliseconds) runs a frame.
bool frame_due(FramePacer& pacer, double now_ms);
