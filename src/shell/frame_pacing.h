#pragma once
// The game's 60 frames a second on callbacks that come at the display's own rate (the
// browser's animation frames, 60, 120 or 144 a second, or fewer on a slow machine).

#include <cstdint>

constexpr double FRAMES_PER_SECOND = 60;

// Time is cut into slots of one frame each, the first callback in the middle of slot 0,
// so that callbacks at 60 a second each fall well inside a slot of their own however
// they jitter. A callback runs the frame of its slot unless that slot already had one;
// slots that no callback reached are skipped, never caught up in a burst.
struct FramePacer {
    bool started = false;
    double origin_ms = 0;    // where slot 0 begins
    uint64_t next_slot = 0;  // the first slot whose frame has not run
};

// Whether the callback at `now_ms` (a monotonic clock in milliseconds) runs a frame.
bool frame_due(FramePacer& pacer, double now_ms);
