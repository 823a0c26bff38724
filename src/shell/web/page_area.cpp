#include "shell/web/page_area.h"

#include <emscripten.h>

#include "raylib.h"

namespace {

// The page's Module.gameArea() gives [width, height, pixels per CSS pixel]; a page without
// one has the game fill the browser window at one pixel per CSS pixel.
EM_JS(void, read_page_area, (float* out), {
    var area = Module.gameArea ? Module.gameArea() : [ window.innerWidth, window.innerHeight, 1 ];
    HEAPF32[out >> 2] = area[0];
    HEAPF32[(out >> 2) + 1] = area[1];
    HEAPF32[(out >> 2) + 2] = area[2];
});

}  // namespace

PageArea page_area() {
    float area[3] = {0, 0, 1};
    read_page_area(area);
    return {int(area[0]), int(area[1]), area[2] > 0 ? area[2] : 1.0f};
}

void follow_page_area() {
    const PageArea area = page_area();
    if (area.width > 0 && area.height > 0 &&
        (area.width != GetScreenWidth() || area.height != GetScreenHeight())) {
        SetWindowSize(area.width, area.height);
    }
    SetMouseScale(area.pixels_per_css_pixel, area.pixels_per_css_pixel);
}
