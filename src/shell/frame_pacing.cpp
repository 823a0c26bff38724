#include "shell/frame_pacing.h"

#include <cmath>

bool frame_due(FramePacer& pacer, double now_ms) {
    constexpr double FRAME_MS = 1000 / FRAMES_PER_SECOND;
    if (!pacer.started) {
        pacer.started = true;
        pacer.origin_ms = now_ms - FRAME_MS / 2;
        pacer.next_slot = 0;
    }
    const double slot = std::floor((now_ms - pacer.origin_ms) / FRAME_MS);
    // A clock that goes back (it should not) never runs frames faster than the slots.
    if (slot < double(pacer.next_slot)) return false;
    pacer.next_slot = uint64_t(slot) + 1;
    return true;
}
