/*
 * Forwards requests to JavaScript in the surrounding page, skipping a hook that Module does not
 * define.
 */
#include "shell/web/page.h"

#include <emscripten.h>

namespace {

EM_JS(void, set_page_message, (const char* text, int size), {
    if (Module.showMessage) Module.showMessage(UTF8ToString(text, size));
});

EM_JS(void, set_page_editing, (int editing), {
    if (Module.setEditing) Module.setEditing(!!editing);
});

}  // namespace

int page_width() {
    return EM_ASM_INT({ return window.innerWidth; });
}

int page_height() {
    return EM_ASM_INT({ return window.innerHeight; });
}

void show_page_message(std::string_view text) {
    // The length goes along because a string_view need not end in a zero byte.
    set_page_message(text.data(), int(text.size()));
}

void show_page_editing(bool editing) {
    set_page_editing(editing ? 1 : 0);
}
