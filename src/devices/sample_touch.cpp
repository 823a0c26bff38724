#include "devices/sample_touch.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

// index.html keeps Module.touches: the fingers down now, those lifted since the last read
// and whether one went down since then. Writes up to `max` points as x, y pairs of floats
// and returns their number, plus 256 when a finger went down.
EM_JS(int, take_page_touches, (float* xy, int max), {
    var touches = Module.touches;
    if (!touches) return 0;
    var count = 0;
    function put(point) {
        if (count >= max) return;
        HEAPF32[(xy >> 2) + 2 * count] = point.x;
        HEAPF32[(xy >> 2) + 2 * count + 1] = point.y;
        count++;
    }
    touches.down.forEach(put);
    touches.lifted.forEach(put);
    var started = touches.started ? 256 : 0;
    touches.lifted = [];
    touches.started = false;
    return count + started;
});

constexpr int STARTED = 256;

}  // namespace

TouchState sample_touch() {
    float xy[2 * MAX_TOUCHES];
    const int taken = take_page_touches(xy, MAX_TOUCHES);
    TouchState touch;
    touch.count = uint8_t(taken % STARTED);
    touch.started = taken >= STARTED;
    for (int i = 0; i < touch.count; i++)
        touch.points[i] = {xy[2 * i], xy[2 * i + 1]};
    return touch;
}

#else

TouchState sample_touch() {
    return {};
}

#endif
