#include <emscripten.h>

#include "devices/window_focus.h"

namespace {

// Set by the page when it is hidden or loses the focus (index.html). A hidden page gets no
// frames, so the loss is kept until the next frame reads it, however long that takes.
EM_JS(int, take_page_focus_loss, (), {
    const lost = Module.focusLost ? 1 : 0;
    Module.focusLost = false;
    return lost;
});

}  // namespace

bool focus_lost_this_frame() {
    return take_page_focus_loss() != 0;
}
