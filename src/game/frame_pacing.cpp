#include "game/frame_pacing.h"

#include <algorithm>

bool frame_due(FramePacer& pacer, double now_ms) {
    constexpr double EARLY_MS = FRAME_MS / 4;  // how early a jittery callback may come
    if (!pacer.started) {
        pacer.started = true;
        pacer.owed_ms = FRAME_MS;  // the first callback draws at once
    } else {
        pacer.owed_ms += std::max(0.0, now_ms - pacer.last_ms);  // a clock never goes back
    }
    pacer.last_ms = now_ms;
    if (pacer.owed_ms < FRAME_MS - EARLY_MS) return false;
    pacer.owed_ms = std::min(pacer.owed_ms - FRAME_MS, FRAME_MS);
    return true;
}
