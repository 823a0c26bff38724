#include "devices/pixel_density.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

// page.js's Module.gameArea() ends with the canvas's pixels to a CSS pixel.
EM_JS(float, page_pixels_per_point, (), {
    var area = Module.gameArea ? Module.gameArea() : null;
    return area && area[2] > 0 ? area[2] : 1;
});

}  // namespace

float pixels_per_point() {
    return page_pixels_per_point();
}

#else

float pixels_per_point() {
    return 1.0f;
}

#endif
